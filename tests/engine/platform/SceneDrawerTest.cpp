/*
 * Builds small scenes in an engine without a window and checks the draw list that the drawer makes
 * of them. A test creates objects, calls draw(), compares the order of commands through shape(),
 * and then looks into single commands. In scenes with canvases only, index 0 holds an overlay
 * command that shape() leaves out, so the first visible command is at index 1. Coordinates are
 * screen pixels with y up, and the centre of the screen is (270, 480).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/SceneDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkit.h"

using namespace engine;
using namespace engine::platform;

namespace {

// A headless engine with an empty screen of 540 x 960 and a drawer over it.
class SceneDrawerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's directory.
        dataDir_ = std::filesystem::temp_directory_path() / ("caseroll-drawer-" + std::to_string(::getpid()));
        UiToolkit::registerComponents(ComponentRegistry::instance());
        Engine::Config config;
        config.contentPath = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform";
        config.dataPath = dataDir_;
        engine_ = std::make_unique<Engine>(config);
        // No window reports a size here, so it is set by hand. The pixel positions expected below
        // depend on it, and it matches the size that draw() passes on.
        Application::setScreenSize(540, 960);
    }
    void TearDown() override
    {
        // The engine goes first because this is its data directory; a file written while it shuts
        // down would otherwise be left behind.
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The position is relative to the parent and the anchors stay at their defaults, so (0, 0)
    // puts the element at the centre of its parent.
    GameObject* element(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size)
    {
        GameObject* object = GameObject::create(name, parent);
        RectTransform::of(*object).sizeDelta = size;
        object->transform().setLocalPosition({position, 0.0f});
        return object;
    }

    // Every image starts as 100 x 100 at its parent's centre. Under a canvas that is x 220 to 320
    // and y 430 to 530 unless a test moves it.
    Image* image(const char* name, GameObject* parent, Color color)
    {
        Image* image = element(name, parent, {0, 0}, {100, 100})->addComponent<Image>();
        image->color = color;
        return image;
    }

    // The list is new on each call while the drawer and the atlas stay, so calling it again within
    // a test acts as the next frame.
    DrawList draw()
    {
        DrawList list;
        drawer_.build(list, 540, 960);
        return list;
    }

    // The commands after the 3D part, as letters: Q quad, T text, [ and ] masks.
    static std::string shape(const DrawList& list)
    {
        std::string out;
        for (const DrawCommand& c : list.commands())
            out += std::holds_alternative<QuadCommand>(c)        ? "Q"
                   : std::holds_alternative<GlyphRunCommand>(c)  ? "T"
                   : std::holds_alternative<PushMaskCommand>(c)  ? "["
                   : std::holds_alternative<PopMaskCommand>(c)   ? "]"
                   : std::holds_alternative<OverlayCommand>(c)   ? ""
                   : std::holds_alternative<CameraCommand>(c)    ? "C"
                                                                 : "?";
        return out;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    GlyphAtlas glyphs_;
    // Holds a reference to glyphs_, so it must be declared after it: members are built in this
    // order and destroyed in the reverse one.
    SceneDrawer drawer_{glyphs_};
};

} // namespace

TEST_F(SceneDrawerTest, CanvasesDrawFromTheLowestSortingOrderUpInTreeOrder)
{
    // The upper canvas is created first, so creation order alone would give the wrong result.
    GameObject* top = Canvas::createRoot("Top", 5);
    GameObject* bottom = Canvas::createRoot("Bottom", 1);
    image("TopImage", top, {1, 0, 0, 1});
    Image* parent = image("Parent", bottom, {0, 1, 0, 1});
    image("Child", &parent->gameObject(), {0, 0, 1, 1});

    DrawList list = draw();
    ASSERT_EQ(shape(list), "QQQ");
    std::vector<glm::vec4> colors;
    for (const DrawCommand& c : list.commands())
        if (const auto* quad = std::get_if<QuadCommand>(&c))
            colors.push_back(quad->color);
    EXPECT_EQ(colors[0], glm::vec4(0, 1, 0, 1));   // the lower canvas, parent first
    EXPECT_EQ(colors[1], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(colors[2], glm::vec4(1, 0, 0, 1));
    // Screen pixels: a 100 px element at the canvas centre.
    const auto& quad = std::get<QuadCommand>(list.commands()[1]);
    // The centre (270, 480) less half the size of 100; corner 2 is the opposite one, half the size
    // added.
    EXPECT_EQ(quad.corners[0], glm::vec2(220, 430));
    EXPECT_EQ(quad.corners[2], glm::vec2(320, 530));
}

TEST_F(SceneDrawerTest, AnImageWhosePictureIsMissingDrawsNothingAndIsLoggedOnce)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    image("Panel", canvas, {0, 0, 1, 1}); // never given a picture: a plain rectangle
    image("Picture", canvas, {1, 1, 1, 1})->setSprite(SpriteLibrary::loadSprite("two_tone"));
    LogCapture log;
    // The failed load is still handed to the image. That sets it apart from Panel, which was never
    // given a picture and keeps its plain rectangle.
    image("Logo", canvas, {1, 1, 1, 1})->setSprite(SpriteLibrary::loadSprite("no_such_logo"));
    // A sprite path in the scene data that does not resolve, read when the
    // object first becomes active.
    GameObject* fromScene = element("FromScene", canvas, {0, 0}, {100, 100});
    // Switched off while the Image is added, so that the path is in place before the activation
    // that reads it.
    fromScene->setActive(false);
    fromScene->addComponent<Image>()->spritePath.path = "no_such_picture";
    fromScene->setActive(true);
    // Drops whatever the loads above have logged; only the warnings from drawing are to be
    // counted.
    log.clear();

    for (int frame = 0; frame < 3; ++frame) {
        DrawList list = draw();
        ASSERT_EQ(shape(list), "QQ") << "only the panel and the picture, frame " << frame;
        for (const DrawCommand& c : list.commands())
            if (const auto* quad = std::get_if<QuadCommand>(&c)) {
                // Only the first quad is looked at, hence the break: its blue proves that the
                // panel survived and that the picture follows it.
                EXPECT_EQ(quad->color, glm::vec4(0, 0, 1, 1)) << "the panel comes first";
                break;
            }
    }
    const std::vector<std::string> warnings = log.lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "once per image, not per frame";
    // The warnings come in drawing order, Logo before FromScene, and name the object by its full
    // path.
    EXPECT_NE(warnings[0].find("Canvas/Logo"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Canvas/FromScene: its picture \"no_such_picture\" is missing"), std::string::npos)
        << warnings[1];
}

TEST_F(SceneDrawerTest, AClearedPictureDrawsThePlainColourAndAMaterialTintsIt)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    Image* dimmed = image("Dimmed", canvas, {0, 0, 0, 0.5f});
    dimmed->setSprite(SpriteLibrary::loadSprite("two_tone"));
    // Clearing is not the same as a failed load: the image forgets that it had a picture and goes
    // back to its plain colour.
    dimmed->clearSprite();
    Image* tinted = image("Tinted", canvas, {1, 1, 1, 1});
    tinted->material = std::make_shared<Material>();
    // The image itself is white, so the quad's colour shows the material's tint unchanged.
    tinted->material->setColor("_Color", {0.5f, 1, 0, 1});

    DrawList list = draw();
    ASSERT_EQ(shape(list), "QQ") << "a picture taken away on purpose is no missing picture";
    std::vector<QuadCommand> quads;
    for (const DrawCommand& c : list.commands())
        if (const auto* quad = std::get_if<QuadCommand>(&c))
            quads.push_back(*quad);
    // Key 0 stands for no texture, the same key that textureRef gives for a null pointer.
    EXPECT_EQ(quads[0].texture.key, 0u) << "drawn as its plain rectangle";
    EXPECT_EQ(quads[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(quads[1].color, glm::vec4(0.5f, 1, 0, 1));
}

TEST_F(SceneDrawerTest, HiddenInvisibleAndMaskedElements)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    image("Inactive", canvas, {1, 1, 1, 1})->gameObject().setActive(false);
    image("Disabled", canvas, {1, 1, 1, 1})->setEnabled(false);
    image("Transparent", canvas, {1, 1, 1, 0});
    Image* faded = image("Faded", canvas, {1, 1, 1, 1});
    faded->gameObject().addComponent<CanvasGroup>()->alpha = 0.0f;
    Image* window = image("Window", canvas, {1, 1, 1, 1});
    window->gameObject().addComponent<Mask>();
    image("Inside", &window->gameObject(), {1, 1, 1, 1});
    Image* hidden = image("HiddenWindow", canvas, {1, 1, 1, 1});
    // Leaves out the image's own quad but keeps its clipping, so this branch gives "[Q]" where
    // Window gives "Q[...]".
    hidden->gameObject().addComponent<Mask>()->showMaskGraphic = false;
    image("InsideHidden", &hidden->gameObject(), {1, 1, 1, 1});
    // Scrolled out of its mask: skipped, though its child reaches back in.
    Image* away = image("ScrolledAway", &window->gameObject(), {1, 1, 1, 1});
    // Its lower edge is at 480 + 300 - 50 = 730, above the mask's top at 530. The child's -300
    // cancels the shift, so skipping an element must not skip its children.
    away->gameObject().transform().setLocalPosition({0, 300, 0});
    image("ReachingBack", &away->gameObject(), {1, 1, 1, 1})->gameObject().transform().setLocalPosition({0, -300, 0});
    Image* offScreen = image("OffScreen", canvas, {1, 1, 1, 1});
    // Its left edge lands at 270 + 1000 - 50 = 1220, beyond the screen width of 540.
    offScreen->gameObject().transform().setLocalPosition({1000, 0, 0});

    DrawList list = draw();
    // The first four images add nothing. Window draws itself, opens its mask, shows Inside and
    // ReachingBack and closes it; HiddenWindow adds a mask around one quad; OffScreen is dropped.
    // Each mask has to be closed before the next sibling is drawn, or it would clip that one too.
    EXPECT_EQ(shape(list), "Q[QQ][Q]");
    // Index 2, after the overlay command and Window's own quad. The mask has the same pixel
    // rectangle as the image it sits on.
    const auto& mask = std::get<PushMaskCommand>(list.commands()[2]);
    EXPECT_EQ(mask.min, glm::vec2(220, 430));
    EXPECT_EQ(mask.max, glm::vec2(320, 530));
}

TEST_F(SceneDrawerTest, TextBecomesOneRunPerColourAndLine)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    Text* text = element("Label", canvas, {0, 0}, {200, 100})->addComponent<Text>();
    // Splits into "a", a red "b" and, after the line break, "c" in the text's own colour again.
    // The tags themselves must not end up in a run.
    text->text = "a<color=#FF0000FF>b</color>\nc";
    text->fontSize = 20;
    text->color = {1, 1, 1, 1};

    DrawList list = draw();
    ASSERT_EQ(shape(list), "TTT");
    const auto& a = std::get<GlyphRunCommand>(list.commands()[1]);
    const auto& b = std::get<GlyphRunCommand>(list.commands()[2]);
    const auto& c = std::get<GlyphRunCommand>(list.commands()[3]);
    EXPECT_EQ(a.text, "a");
    EXPECT_EQ(b.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.origin.y, a.origin.y);
    // The red run starts where the white one ends, since runs on a line share one pen position.
    // The tolerance leaves room for rounding to pixels.
    EXPECT_NEAR(b.origin.x, a.origin.x + glyphs_.measure(a.font, 20, "a"), 1.0f);
    GlyphAtlas::Metrics m = glyphs_.metrics(a.font, 20);
    // Upper left: the first baseline one ascent below the top, the next a line lower.
    EXPECT_NEAR(a.origin.y, 480 + 50 - m.ascent, 1.0f);
    EXPECT_NEAR(c.origin.y, a.origin.y - m.lineSkip, 1.0f);
    EXPECT_EQ(c.origin.x, a.origin.x);
}

TEST_F(SceneDrawerTest, SlicedAndTiledImagesCarryTheSpriteBordersAtTheCanvasScale)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(16, 16));
    // Left, bottom, right, top. All four differ, so a swapped pair would show.
    sprite->setBorder({4, 3, 2, 1});
    const struct {
        Image::Type type;
        QuadMode mode;
        glm::vec4 border;
    } cases[] = {
        {Image::Type::Simple, QuadMode::Simple, {0, 0, 0, 0}},
        {Image::Type::Sliced, QuadMode::Sliced, {4, 3, 2, 1}},
        {Image::Type::Tiled, QuadMode::Tiled, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        Image* picture = image("Picture", canvas, {1, 1, 1, 1});
        picture->setSprite(sprite);
        picture->imageType = c.type;
        DrawList list = draw();
        Object::destroy(&picture->gameObject());
        // The picture has to be gone before the next case, or its quad would be counted there too.
        // The list built above is read after this, so its commands must stand on their own without
        // the object.
        engine_->step(0.1f);
        ASSERT_EQ(shape(list), "Q") << static_cast<int>(c.type);
        const auto& quad = std::get<QuadCommand>(list.commands()[1]);
        EXPECT_EQ(quad.mode, c.mode);
        EXPECT_EQ(quad.border, c.border);
        if (c.mode != QuadMode::Simple) {
            // Borders stay in sprite pixels and the canvas scale travels beside them; scaling them
            // here already would apply it twice.
            EXPECT_FLOAT_EQ(quad.borderScale, canvas->getComponent<Canvas>()->scaleFactor());
        }
    }
}

TEST_F(SceneDrawerTest, TextOverflowModesKeepALongLabelInsideItsBox)
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    const float scale = canvas->getComponent<Canvas>()->scaleFactor();
    Text* text = element("Label", canvas, {0, 0}, {120, 60})->addComponent<Text>();
    text->text = "Karambit \"Copper Lattice\" StatTrack";
    text->fontSize = 30;
    text->color = {1, 1, 1, 1};
    const Rect box = text->worldRect();

    // Overflowing, the one line is wider than the box.
    DrawList list = draw();
    ASSERT_EQ(shape(list), "T");
    const auto& line = std::get<GlyphRunCommand>(list.commands()[1]);
    // Shows that the label really is too wide, without which the checks on the fitted text would
    // prove little.
    EXPECT_GT(static_cast<float>(glyphs_.measure(line.font, line.pixelSize, line.text)), box.width);

    // Wrapped, truncated and best fit, every line lies inside the box.
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    text->verticalOverflow = Text::VerticalOverflow::Truncate;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 30;
    list = draw();
    // The overlay command and at least two runs of text.
    ASSERT_GE(list.commands().size(), 3u) << "more than one line";
    for (const DrawCommand& command : list.commands())
        if (const auto* run = std::get_if<GlyphRunCommand>(&command)) {
            GlyphAtlas::Metrics m = glyphs_.metrics(run->font, run->pixelSize);
            // Smaller than the size 30 would give, so the fit has shrunk the text and not just
            // wrapped it.
            EXPECT_LT(run->pixelSize, TextLayout::pixelSize(30, scale));
            EXPECT_GE(run->origin.x, box.x - 1.0f) << run->text;
            EXPECT_LE(run->origin.x + glyphs_.measure(run->font, run->pixelSize, run->text), box.xMax() + 1.0f) << run->text;
            EXPECT_LE(run->origin.y + m.ascent, box.yMax() + 1.0f) << run->text;
            // The descent is negative, so adding it to the baseline gives the lower edge of the
            // line. The pixel of tolerance on each side is for rounding.
            EXPECT_GE(run->origin.y + m.descent, box.y - 1.0f) << run->text;
        }
}

TEST_F(SceneDrawerTest, TextureKeysFollowTheTextureObject)
{
    auto first = std::make_shared<Texture>(2, 2);
    TextureRef a = drawer_.textureRef(first);
    EXPECT_EQ(drawer_.textureRef(first).key, a.key);
    // Marks the content as changed: a new version tells that the texture has to be taken over
    // again, while the key stands for the object.
    first->apply();
    EXPECT_NE(drawer_.textureRef(first).version, a.version);
    auto second = std::make_shared<Texture>(2, 2);
    // Both textures are alive here, so they cannot share an identity by one taking over the
    // other's address.
    EXPECT_NE(drawer_.textureRef(second).key, a.key);
    EXPECT_EQ(drawer_.textureRef(nullptr).key, 0u);
}

TEST_F(SceneDrawerTest, ACameraDrawsAfterTheCanvasesBelowItsSortingOrder)
{
    ComponentRegistry::instance().add<Camera>("Camera");
    image("Menu", Canvas::createRoot("Menu", 0), {1, 0, 0, 1});
    image("MenuTop", Canvas::createRoot("MenuTop", 99), {0, 1, 0, 1});
    image("Labels", Canvas::createRoot("Labels", 100), {0, 0, 1, 1});
    Camera* camera = GameObject::create("Camera")->addComponent<Camera>();
    // By default the 3D view goes first.
    EXPECT_EQ(shape(draw()), "CQQQ");
    // Laid over the menu: after every canvas below 100, before the labels.
    camera->drawAfterCanvasesBelow = 100;
    // The comparison is strict: canvases 0 and 99 are below 100, while the one at exactly 100
    // comes after the camera.
    EXPECT_EQ(shape(draw()), "QQCQ");
    camera->drawAfterCanvasesBelow = 1000;
    EXPECT_EQ(shape(draw()), "QQQC");
}

TEST_F(SceneDrawerTest, AThreeDTextIsDrawnAtItsProjectedPlaceAfterItsCamera)
{
    ComponentRegistry::instance().add<Camera>("Camera");
    ComponentRegistry::instance().add<TextMesh>("TextMesh");
    GameObject::create("Camera")->addComponent<Camera>()->fieldOfView = 30.0f;
    GameObject* counter = GameObject::create("Counter");
    // The camera stands at the origin and looks along negative z, so this is ten units in front of
    // it.
    counter->transform().setPosition({0, 0, -10});
    auto* text = counter->addComponent<TextMesh>();
    text->text = "000042";
    text->characterSize = 0.5f;
    DrawList list = draw();
    ASSERT_EQ(shape(list), "CT");
    const auto& run = std::get<GlyphRunCommand>(list.commands().back());
    EXPECT_EQ(run.text, "000042");
    // Half a unit at ten units under a 30-degree view of 960 pixels.
    EXPECT_NEAR(run.pixelSize, 0.5f / (2.0f * 10.0f * std::tan(glm::radians(15.0f))) * 960.0f, 1.0f);
    // The origin is the left end of the run, so a centred text starts left of x = 270 and ends
    // right of it.
    EXPECT_LT(run.origin.x, 270.0f);
    EXPECT_GT(run.origin.x + glyphs_.measure("", run.pixelSize, run.text), 270.0f) << "centred on the screen";
    // Behind the camera it is not drawn.
    counter->transform().setPosition({0, 0, 10});
    // A point behind the camera would still give a position when divided by its depth, so it has
    // to be dropped before that.
    EXPECT_EQ(shape(draw()), "C");
}
