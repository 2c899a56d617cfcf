/*
 * Checks the small visual components of the screens: tinted and blurred images, a scrolling
 * background, loading dots, hover animations, random backgrounds and a scrolling list. Most tests
 * build one object in code, step frames of a chosen length and compare the image, text or position
 * with a value worked out by hand. Blurs finish on the worker pool in real time, so they are
 * either polled with stepUntil() or caught by HeldCompositor, which lets a test decide when and
 * with what result each one ends. The last test builds its own engine because it needs a different
 * sprite sheet.
 */
#include "ShellTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkit.h"
#include "shell/screens/BlurImageMaterial.h"
#include "shell/screens/BlurSprite.h"
#include "shell/screens/ChangeMaterialColor.h"
#include "shell/screens/Click.h"
#include "shell/screens/DotsLoader.h"
#include "shell/screens/ImageMovibgBack.h"
#include "shell/screens/RandomBack.h"
#include "shell/screens/RecyclerView.h"
#include "shell/screens/WidgetActiveListener.h"
#include "support/TestContent.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Color;

class EffectsTest : public ShellTest {
protected:
    void TearDown() override
    {
        // The compositor is shared by the whole process. A HeldCompositor left installed would
        // keep the blurs of the next test from ever finishing.
        engine::Compositor::install(nullptr);
        ShellTest::TearDown();
    }
    // Steps frames until `done` holds, for work that the worker pool does in
    // real time; false after two seconds.
    bool stepUntil(const std::function<bool()>& done)
    {
        // 200 rounds of 10 ms make the two seconds. The condition is asked before each sleep, so
        // one that already holds costs no frame, and once more at the end for the last step.
        for (int i = 0; i < 200; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            step();
        }
        return done();
    }
};

TEST_F(EffectsTest, TheTintGoesOnACopyAndTheSharedMaterialNeverChanges)
{
    auto shared = std::make_shared<engine::Material>("UI");
    shared->setColor("_Color", {1, 1, 1, 1});
    auto* raw = element("Raw")->addComponent<engine::RawImage>();
    raw->material = shared;
    auto* tint = raw->gameObject().addComponent<ChangeMaterialColor>();
    tint->newColor = {1, 0, 0, 1};
    // The component puts its copy on the image when it starts, which takes a frame.
    step();
    ASSERT_NE(raw->material, shared);
    EXPECT_EQ(raw->material, tint->copied());
    EXPECT_EQ(raw->material->shader(), "UI");
    EXPECT_EQ(raw->material->getColor("_Color"), (Color{1, 0, 0, 1}));
    tint->ChangeColor({0, 1, 0, 1});
    EXPECT_EQ(raw->material->getColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(shared->getColor("_Color"), (Color{1, 1, 1, 1})) << "the shared material is untouched";

    auto other = std::make_shared<engine::Material>("Other");
    // A new material replaces both the remembered original and the copy on show. The last tint is
    // not carried over; a caller who wants it has to call ChangeColor again.
    tint->ChangeMaterial(other);
    EXPECT_EQ(tint->original(), other);
    EXPECT_EQ(raw->material, tint->copied());
    EXPECT_EQ(raw->material->shader(), "Other");
    EXPECT_FALSE(raw->material->hasProperty("_Color")) << "the colour is not applied again";

    const auto shown = raw->material;
    // This call takes the material on show as the new original and tints a fresh copy that the
    // image is not given. From here on copied() and raw->material are different objects, so
    // ChangeColor no longer changes what is seen.
    tint->ChangeColorForReviewBackground({0, 0, 1, 1});
    EXPECT_EQ(raw->material, shown) << "the coloured copy is not shown";
    EXPECT_EQ(tint->original(), shown);
    EXPECT_EQ(tint->copied()->getColor("_Color"), (Color{0, 0, 1, 1}));
    tint->ChangeColor({1, 1, 0, 1});
    EXPECT_FALSE(shown->hasProperty("_Color")) << "later tints go to the unseen copy";

    // The blur material of an image, from its resource.
    auto* image = element("Blurred")->addComponent<engine::Image>();
    image->gameObject().addComponent<BlurImageMaterial>()->blurMaterial.path = "materials/BlurMaterial";
    step();
    ASSERT_TRUE(image->material);
    EXPECT_EQ(image->material->shader(), "Blur");
}

TEST_F(EffectsTest, TheBackScrollsWithGameTimeAndStaysWithinOne)
{
    struct Case {
        bool moveByX, moveByY, reverseX, reverseY;
        float x, y; // at 1 s with speed 0.15
    };
    const Case cases[] = {
        {true, true, true, true, 0.85f, 0.85f},
        {true, true, false, false, 0.15f, 0.15f},
        {true, false, false, true, 0.15f, 0.0f},
        {false, true, true, false, 0.0f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moveByX) + std::to_string(c.moveByY) + std::to_string(c.reverseX) +
                     std::to_string(c.reverseY));
        auto* raw = element("Back")->addComponent<engine::RawImage>();
        raw->uvRect = {0, 0, 2, 3};
        auto* back = raw->gameObject().addComponent<ImageMovibgBack>();
        back->moveByX = c.moveByX;
        back->moveByY = c.moveByY;
        back->moveByX_Reverse = c.reverseX;
        back->moveByY_Reverse = c.reverseY;
        const double start = engine::Time::timeAsDouble();
        // Counts the 0.1 s frames up to one second past the next whole second. From 0.3 s that is
        // (1 + 1 - 0.3) / 0.1 = 17 frames; lround takes away the floating-point remainder that a
        // plain cast could turn into 16.
        const int frames = static_cast<int>(std::lround((std::ceil(start) + 1.0 - start) / 0.1));
        step(frames); // to a whole second
        const double now = engine::Time::timeAsDouble();
        // The offset is the fraction of time × speed, and a reversed axis shows one minus it: at 2
        // s that is 0.3 forwards and 0.7 reversed. An axis that does not move stays at 0 even when
        // its reverse flag is set.
        const double expectX = c.moveByX ? (c.reverseX ? 1.0 - std::fmod(now * 0.15, 1.0) : std::fmod(now * 0.15, 1.0)) : 0.0;
        const double expectY = c.moveByY ? (c.reverseY ? 1.0 - std::fmod(now * 0.15, 1.0) : std::fmod(now * 0.15, 1.0)) : 0.0;
        EXPECT_NEAR(raw->uvRect.x, expectX, 1e-4);
        EXPECT_NEAR(raw->uvRect.y, expectY, 1e-4);
        EXPECT_EQ(raw->uvRect.z, 2.0f) << "the size is kept";
        EXPECT_EQ(raw->uvRect.w, 3.0f);
        engine::Object::destroy(&raw->gameObject());
        step();
    }
}

TEST_F(EffectsTest, ReversedScrollingRunsTowardsNegativeOffsetsWithinZeroToOne)
{
    auto* raw = element("Back")->addComponent<engine::RawImage>();
    // No field is set, so the test also holds the defaults: both axes move, both reversed, at 0.15
    // a second.
    raw->gameObject().addComponent<ImageMovibgBack>();
    step();
    float previous = raw->uvRect.x;
    int wraps = 0;
    for (int frame = 0; frame < 150; ++frame) { // 15 s: two turns at 0.15 a second
        step();
        const float x = raw->uvRect.x;
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        EXPECT_EQ(raw->uvRect.y, x);
        // The offset falls on every frame, so a rise can only be the jump at the end of a turn.
        // 150 frames of 0.1 s make 2.25 turns from a start just below 1, which gives two jumps.
        if (x > previous)
            ++wraps; // from near 0 back up to near 1
        else
            EXPECT_NEAR(previous - x, 0.015f, 1e-4) << "moves down by speed × frame";
        previous = x;
    }
    EXPECT_EQ(wraps, 2);
}

TEST_F(EffectsTest, DotsFollowTheCapturedTextOneStepEveryHalfSecond)
{
    auto* text = element("Loading")->addComponent<engine::Text>();
    text->text = "Loading";
    auto* dots = text->gameObject().addComponent<DotsLoader>();
    dots->textMesh = text;
    // An eighth of a second is exact in binary, so four frames are exactly half a second with no
    // rounding to blur the edge. It also puts the capture at 0.1 s inside the second frame.
    const float frame = 0.125f;
    step(1, frame); // starts, asks for the capture 0.1 s later
    // The text changes after the start but before the capture. The dots must follow the new text,
    // which shows that the component does not keep what it saw when it started.
    text->text = "Please wait";
    step(1, frame); // the capture
    // One to three dots, then the bare text, then one dot again. The count runs from the capture,
    // so the first dot comes half a second after it.
    const char* expected[] = {"Please wait.", "Please wait..", "Please wait...", "Please wait", "Please wait."};
    for (const char* shown : expected) {
        // Three frames are 0.375 s, still too early for the next step; the fourth reaches 0.5 s.
        step(3, frame);
        EXPECT_NE(text->text, shown) << "not before half a second";
        step(1, frame);
        EXPECT_EQ(text->text, shown);
    }
}

TEST_F(EffectsTest, TheBackImageShowsExactlyWhileTheWidgetIsHidden)
{
    auto* back = element("BackImage");
    auto* widget = element("Widget");
    // The widget sleeps until its listener has BackImage, so that the first enable already has
    // something to hide.
    widget->setActive(false);
    widget->addComponent<WidgetActiveListener>()->BackImage = back->handle();
    widget->setActive(true);
    EXPECT_FALSE(back->activeSelf());
    widget->setActive(false);
    EXPECT_TRUE(back->activeSelf());
}

TEST_F(EffectsTest, HoverPlaysPointerOnAndOffOnTheButtonOrItsOwnObject)
{
    // Two hover areas side by side; the second animates another object.
    auto* own = element("Own");
    own->addComponent<engine::Image>();
    auto* ownAnimator = own->addComponent<engine::Animator>();
    own->addComponent<Click>();
    auto* other = element("Other");
    // The areas are set 300 units apart so that the pointer is over one of them at a time.
    other->transform().setLocalPosition({300, 0, 0});
    other->addComponent<engine::Image>();
    auto* target = element("Target");
    target->transform().setLocalPosition({-300, 300, 0});
    auto* targetAnimator = target->addComponent<engine::Animator>();
    // `button` names the object whose animator plays. Own leaves it unset and therefore animates
    // itself.
    other->addComponent<Click>()->button = target->getComponent<engine::RectTransform>();
    for (auto* animator : {ownAnimator, targetAnimator}) {
        animator->addState("PointerOn", {});
        animator->addState("PointerOff", {});
    }
    step();
    auto hover = [this](glm::vec2 at) {
        engine::EventSystem::pointerMove(0, at);
        step();
    };
    hover(*engine::EventSystem::tapPoint(*own));
    EXPECT_TRUE(ownAnimator->isInState("PointerOn"));
    // Going straight from one area to the other makes both components react to a single move: the
    // first plays its off state and the second its on state.
    hover(*engine::EventSystem::tapPoint(*other));
    EXPECT_TRUE(ownAnimator->isInState("PointerOff"));
    EXPECT_TRUE(targetAnimator->isInState("PointerOn"));
    // A point outside both areas, so the pointer leaves without entering another one.
    hover({1, 1});
    EXPECT_TRUE(targetAnimator->isInState("PointerOff"));
}

// A compositor that keeps every blur asked of it until the test finishes it.
class HeldCompositor : public engine::Compositor {
public:
    struct Request {
        float blurSize;
        Result then;
    };
    // The blur tests ask for neither patterns nor stickers, so these two overrides drop the
    // request and never call its Result.
    void combinePattern(const engine::Object&, const std::string&, const std::shared_ptr<engine::Texture>&,
                        const std::shared_ptr<engine::Texture>&, const std::shared_ptr<engine::Texture>&, float, float,
                        Result) override
    {
    }
    void stampStickers(const engine::Object&, const std::string&, const std::shared_ptr<engine::Texture>&,
                       const std::vector<engine::StickerPlacement>&,
                       const std::array<std::shared_ptr<engine::Texture>, 4>&, Result) override
    {
    }
    void blur(const engine::Object&, const std::string&, const std::shared_ptr<engine::Texture>&, float blurSize,
              Result then) override
    {
        // The callback is stored and not called, so the sprite stays in its blurring state until a
        // test calls `then`, with a texture for success or null for a failed read-back.
        requests.push_back({blurSize, std::move(then)});
    }
    std::vector<Request> requests;
};

class BlurSpriteTest : public EffectsTest {
protected:
    // An image with a 9 x 1 picture: black, one white texel in the middle.
    engine::Image* picture()
    {
        auto texture = std::make_shared<engine::Texture>(9, 1, engine::Color32{0, 0, 0, 255});
        // Texel 4 has four neighbours on each side, so the nine weights around it cover the row
        // exactly and none falls outside.
        texture->setPixel(4, 0, {255, 255, 255, 255});
        texture->apply();
        auto* image = element("Picture")->addComponent<engine::Image>();
        // The rect is narrower than the texture and the pivot is off centre. A blurred copy made
        // with a full rect or a centred pivot would therefore be noticed.
        image->setSprite(std::make_shared<engine::Sprite>(texture, engine::Rect{1, 0, 7, 1}, glm::vec2{0.25f, 0.5f}));
        return image;
    }
    // An empty `material` path gives a BlurSprite without a blur material.
    BlurSprite* blur(engine::Image* image, const char* material = "materials/BlurMaterial")
    {
        auto* object = &image->gameObject();
        object->setActive(false); // as a scene sets its fields before it wakes
        auto* blur = object->addComponent<BlurSprite>();
        blur->blurSize = 1.0f;
        blur->blurMaterial.path = material;
        object->setActive(true);
        return blur;
    }
};

TEST_F(BlurSpriteTest, ATinyBlurMatchesTheNineWeightsAndKeepsTheSpriteShape)
{
    engine::Image* image = picture();
    const auto original = image->sprite();
    BlurSprite* blurSprite = blur(image);
    step();
    EXPECT_TRUE(blurSprite->isBlurring());
    ASSERT_TRUE(stepUntil([&] { return !blurSprite->isBlurring(); }));
    const auto& shown = image->sprite();
    ASSERT_NE(shown, original);
    EXPECT_EQ(blurSprite->original(), original);
    EXPECT_EQ(shown->rect().x, 1.0f);
    EXPECT_EQ(shown->rect().width, 7.0f);
    EXPECT_EQ(shown->pivot(), glm::vec2(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(blurSprite->material()->getFloat("_BlurSize"), 1.0f);
    // One pass along the row spreads the white texel by the nine weights; the
    // pass across a one-row picture only meets the clamped edge.
    const float weights[] = {0.05f, 0.09f, 0.12f, 0.15f, 0.18f, 0.15f, 0.12f, 0.09f, 0.05f};
    // The whole nine-texel texture is blurred, not only the seven texels of the sprite's rect,
    // which is why the old rect still fits the copy.
    ASSERT_EQ(shown->texture()->width(), 9);
    for (int x = 0; x < 9; ++x) {
        const auto texel = shown->texture()->getPixel(x, 0);
        // The middle texel becomes 255 × 0.18 = 45.9 and the outer ones 255 × 0.05 = 12.75; the
        // tolerance of 1 allows for rounding to a byte. The weights add up to 1, so opaque stays
        // opaque.
        EXPECT_NEAR(texel.r, 255.0f * weights[x], 1.0f) << "texel " << x;
        EXPECT_EQ(texel.a, 255) << "texel " << x;
    }

    // Blurring again starts from the original, not from the blurred copy.
    blurSprite->UpdateBlur(0.0f);
    ASSERT_TRUE(stepUntil([&] { return !blurSprite->isBlurring(); }));
    EXPECT_EQ(image->sprite()->texture()->getPixel(4, 0).r, 255) << "size 0 copies the original";
    EXPECT_EQ(image->sprite()->texture()->getPixel(3, 0).r, 0);
}

TEST_F(BlurSpriteTest, UpdateBlurDuringABlurKeepsTheSizeButStartsNoSecondBlur)
{
    auto compositor = std::make_shared<HeldCompositor>();
    engine::Compositor::install(compositor);
    engine::Image* image = picture();
    BlurSprite* blurSprite = blur(image);
    step();
    ASSERT_EQ(compositor->requests.size(), 1u);
    // The size is stored even though no blur can start now. The call is not queued either: when
    // the first blur ends, nothing begins until UpdateBlur is called again.
    blurSprite->UpdateBlur(3.0f);
    blurSprite->ApplyBlurAsync();
    EXPECT_EQ(blurSprite->blurSize, 3.0f);
    EXPECT_EQ(compositor->requests.size(), 1u) << "one blur at a time";

    // The callback runs to its end inside this call, so isBlurring() can be checked without a
    // frame in between.
    compositor->requests[0].then(std::make_shared<engine::Texture>(9, 1));
    EXPECT_FALSE(blurSprite->isBlurring());
    // The size is the same as before, yet a blur starts: an equal size is no reason to skip one.
    blurSprite->UpdateBlur(3.0f);
    ASSERT_EQ(compositor->requests.size(), 2u);
    EXPECT_EQ(compositor->requests[1].blurSize, 3.0f);
}

TEST_F(BlurSpriteTest, AFailedReadBackLeavesTheImageAndAMissingInputOnlyWarns)
{
    auto compositor = std::make_shared<HeldCompositor>();
    engine::Compositor::install(compositor);
    engine::Image* image = picture();
    const auto original = image->sprite();
    BlurSprite* blurSprite = blur(image);
    step();
    // A null texture stands for a failed read-back. The blurring state has to end here too, or the
    // sprite could never be blurred again.
    compositor->requests[0].then(nullptr);
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "Failed to read back RenderTexture!"));
    EXPECT_EQ(image->sprite(), original);
    EXPECT_FALSE(blurSprite->isBlurring()) << "a later blur may start";

    // The first round has a material but no sprite, the second a sprite but no material. Each
    // lacks one input, so both halves of the check are reached.
    for (const bool withSprite : {false, true}) {
        SCOPED_TRACE(withSprite);
        // Emptied in each round so that the second cannot pass on the warning of the first.
        log_->clear();
        auto* bare = element("Bare")->addComponent<engine::Image>();
        if (withSprite)
            bare->setSprite(engine::SpriteLibrary::loadSprite("reviewButGraddient"));
        BlurSprite* missing = blur(bare, withSprite ? "" : "materials/BlurMaterial");
        step();
        EXPECT_TRUE(log_->has(engine::LogLevel::Warning, "Sprite or blur material is missing!"));
        EXPECT_FALSE(missing->isBlurring());
    }
    // Only the blur from the start of the test was asked for; neither bare image got as far as the
    // compositor.
    EXPECT_EQ(compositor->requests.size(), 1u);
}

TEST_F(BlurSpriteTest, DestroyedBeforeTheResultArrivesNothingIsShownOrLogged)
{
    engine::Image* image = picture();
    BlurSprite* blurSprite = blur(image);
    step();
    ASSERT_TRUE(blurSprite->isBlurring());
    engine::Object::destroy(&image->gameObject());
    step();
    // Gives the worker pool real time to finish the blur. The frames after it are where the result
    // would be handed to the destroyed object.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    step(3);
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u);
}

TEST_F(BlurSpriteTest, ABlurSpriteRemovedFromItsImageGivesTheOriginalBack)
{
    engine::Image* image = picture();
    const auto original = image->sprite();
    BlurSprite* blurSprite = blur(image);
    step();
    ASSERT_TRUE(stepUntil([&] { return !blurSprite->isBlurring(); }));
    ASSERT_NE(image->sprite(), original);
    // A weak pointer, because a shared one would itself keep the blurred copy alive and the last
    // check could not pass.
    std::weak_ptr<engine::Sprite> blurred = image->sprite();
    // Only the component is destroyed. The image lives on and needs its sprite back, since the
    // blurred one goes away with the component.
    engine::Object::destroy(blurSprite);
    step();
    EXPECT_EQ(image->sprite(), original);
    EXPECT_TRUE(blurred.expired()) << "the blurred copy and its texture are released";
}

TEST_F(EffectsTest, RandomBackPicksAmongTheFirstFiveMaps)
{
    const auto maps = engine::SpriteLibrary::loadSheet("maps");
    ASSERT_GE(maps.size(), 5u);
    // 0 and 4 are the ends of the allowed range and 5 is the first value past it.
    for (int draw : {0, 4, 5}) {
        SCOPED_TRACE(draw);
        engine::RandomSource::engine().script({static_cast<double>(draw)});
        auto* image = element("Map")->addComponent<engine::Image>();
        image->gameObject().addComponent<RandomBack>();
        step();
        if (draw < 5)
            EXPECT_EQ(image->sprite(), maps[static_cast<std::size_t>(draw)]);
        else
            EXPECT_EQ(image->sprite(), nullptr) << "a draw outside the maps leaves the image";
        // The component must have used exactly one draw. A value left over would be taken by the
        // next random call and shift its result.
        EXPECT_EQ(engine::RandomSource::engine().scriptedLeft(), 0u);
    }
}

// The list's view is 100 units tall and each row 60, so three rows scroll.
class RecyclerViewTest : public EffectsTest {
protected:
    RecyclerView* list()
    {
        auto* view = element("List");
        view->setActive(false);
        auto* content = element("Content", view);
        // With its pivot at the top edge the content grows downwards, so adding rows does not move
        // the first one.
        content->getComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
        auto* scroll = view->addComponent<engine::ScrollRect>();
        scroll->content = content->getComponent<engine::RectTransform>();
        // Without inertia the view stays where ScrollToItem puts it and does not glide on in later
        // frames.
        scroll->inertia = false;
        auto* row = element("Row");
        row->getComponent<engine::RectTransform>()->sizeDelta = {100, 60};
        row->addComponent<engine::Text>();
        // The row is only the pattern for the list's rows, so it is kept hidden itself.
        row->setActive(false);
        auto* recycler = view->addComponent<RecyclerView>();
        recycler->itemPrefab = row->handle();
        // The list wakes last, when its content, scroll view and row pattern are all in place.
        view->setActive(true);
        return recycler;
    }
    static std::vector<std::string> rows(const RecyclerView& list)
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < list.rowCount(); ++i)
            texts.push_back(list.rowText(i));
        return texts;
    }
    static float contentHeight(RecyclerView& list)
    {
        return list.gameObject().find("Content")->getComponent<engine::RectTransform>()->size().y;
    }
    static float position(RecyclerView& list)
    {
        return list.gameObject().getComponent<engine::ScrollRect>()->normalizedPosition().y;
    }
};

TEST_F(RecyclerViewTest, ThreeRowsScrollByRealDivisionAndFollowTheList)
{
    RecyclerView* recycler = list();
    step(2);
    EXPECT_EQ(rows(*recycler), (std::vector<std::string>{"1234", "12345", "123456"}));
    EXPECT_EQ(contentHeight(*recycler), 180.0f);

    // Position 1 is the top and 0 the bottom, so row i of n belongs at 1 - i / (n - 1). For three
    // rows the middle one gives 1 - 1 / 2 = 0.5; whole-number division would give 1 and leave it
    // at the top.
    const std::pair<int, float> scrolls[] = {{0, 1.0f}, {1, 0.5f}, {2, 0.0f}};
    for (const auto& [index, expected] : scrolls) {
        recycler->ScrollToItem(index);
        step();
        EXPECT_NEAR(position(*recycler), expected, 1e-4) << "row " << index;
    }
    recycler->ScrollToItem(3);
    recycler->ScrollToItem(-1);
    EXPECT_EQ(recycler->currentIndex(), 2) << "indexes outside the rows are ignored";

    // The list is a plain field with no call to announce a change, so the component has to notice
    // it by the next frame. Two rows of 60 then make a height of 120.
    recycler->itemList = {"12345", "new"};
    step();
    EXPECT_EQ(rows(*recycler), (std::vector<std::string>{"12345", "new"}));
    EXPECT_EQ(contentHeight(*recycler), 120.0f);
}

TEST_F(RecyclerViewTest, OneRowStaysAtTheTop)
{
    RecyclerView* recycler = list();
    step();
    recycler->itemList = {"only"};
    step();
    ASSERT_EQ(rows(*recycler), std::vector<std::string>{"only"});
    auto* content = recycler->gameObject().find("Content")->getComponent<engine::RectTransform>();
    const glm::vec2 top = content->anchoredPosition();
    // With one row n - 1 is zero, so the division used for longer lists has no meaning here. The
    // row is also lower than the view, which leaves nothing to scroll.
    recycler->ScrollToItem(0);
    step(3);
    EXPECT_EQ(recycler->currentIndex(), 0);
    EXPECT_EQ(content->anchoredPosition(), top) << "the view stays at the top";
    EXPECT_EQ(contentHeight(*recycler), 60.0f);
}

} // namespace

// RandomBack on a sheet of three maps: only those three are drawn among.
TEST(RandomBackSheet, AShortSheetDrawsAmongItsOwnSprites)
{
    TestContent content;
    engine::Texture sheet(3, 1, {10, 20, 30, 255});
    ASSERT_TRUE(sheet.savePng(content.resources() / "maps.png"));
    content.write("resources/maps.sheet.json", R"({"grid": {"cellWidth": 1, "cellHeight": 1, "count": 3}})");
    // No shell fixture is used here, so the test registers the component types it needs by itself.
    engine::UiToolkit::registerComponents(engine::ComponentRegistry::instance());
    engine::ComponentRegistry::instance().add<RandomBack>("RandomBack");
    engine::Engine::Config config;
    config.contentPath = content.contentPath();
    config.dataPath = content.dataPath();
    engine::Engine engine(config);
    // A "maps" sheet loaded by an earlier test may still be cached under the same name. It is
    // dropped here, and this short one is dropped at the end for the tests that follow.
    engine::SpriteLibrary::clearCache();
    const auto maps = engine::SpriteLibrary::loadSheet("maps");
    ASSERT_EQ(maps.size(), 3u);
    // A fixed seed makes the 60 draws the same on every run.
    engine::RandomSource::engine().seed(7);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        auto* object = engine::GameObject::create("Map");
        auto* image = object->addComponent<engine::Image>();
        object->addComponent<RandomBack>();
        engine.step(0.1f);
        for (std::size_t k = 0; k < 3; ++k)
            seen[k] += image->sprite() == maps[k] ? 1 : 0;
        engine::Object::destroy(object);
        engine.step(0.1f);
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 60) << "every draw is one of the three";
    for (int count : seen)
        EXPECT_GT(count, 5);
    engine::SpriteLibrary::clearCache();
}
