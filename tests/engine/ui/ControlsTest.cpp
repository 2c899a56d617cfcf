/*
 * The controls are built on test canvases and driven by setters or simulated input, then checked
 * for their stored state and their events. Listeners append to local vectors, so a comparison
 * covers the number and order of events as well as their values. Components that load by path are
 * added to an inactive object and activated once the path is set. Sprite and texture caches
 * outlive a test, so tests that write image files clear them before and after.
 */
#include "UiTest.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::EventSystem;

using ControlsTest = UiTest;

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark)
{
    auto* canvas = makeCanvas("Canvas");
    auto* object = makeImage("Sound", canvas, {60, 60});
    auto* mark = makeElement("Checkmark", object, {40, 40});
    auto* toggle = object->addComponent<engine::Toggle>();
    toggle->graphic = mark->handle();
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });

    // The toggle starts switched on, so one click turns it off and hides its mark.
    EventSystem::click("Canvas/Sound");
    step();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    // It is already off, so this raises no event. The next call moves the mark but bypasses the
    // listeners, which leaves the click's false as the only change.
    toggle->setIsOn(false);
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(ControlsTest, SliderNotifiesOnlyRealChanges)
{
    auto* canvas = makeCanvas("Canvas");
    auto* object = makeImage("Volume", canvas, {200, 20});
    auto* slider = object->addComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.addListener([&](float v) { changes.push_back(v); });

    struct Case {
        float set;
        float stored;
    };
    // Values are rounded and then held within 0 to 10. 2.9 rounds to the 3 already stored and 10
    // repeats the clamped 12, so neither notifies; NaN leaves the value at 0 and is silent too.
    const Case cases[] = {{3.2f, 3}, {2.9f, 3}, {12, 10}, {10, 10}, {-4, 0}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.stored) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));

    // A press at three quarters of the bar, then a drag to its right end.
    EventSystem::pointerDown(0, {170 + 150, 480});
    EventSystem::pointerMove(0, {170 + 200, 480});
    EventSystem::pointerUp(0, {170 + 200, 480});
    step();
    // The bar runs from x 170 to 370. The press at 320 is 150 / 200 of the way, or 7.5, which is
    // stored as 8; the drag to 370 gives 10.
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0, 8, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(ControlsTest, SliderFillSpansTheValuesFraction)
{
    auto* canvas = makeCanvas("Canvas");
    auto* object = makeImage("Progress", canvas, {200, 20});
    auto* fill = makeImage("Fill", object, {0, 0})->getComponent<engine::RectTransform>();
    // With a size of 0 and both x anchors at 0 the fill starts without width; the slider then
    // widens it by moving anchorMax.x alone.
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {0.0f, 1.0f};
    auto* slider = object->addComponent<engine::Slider>();
    slider->fillRect = engine::Handle<engine::RectTransform>(fill);
    slider->minValue = 0;
    slider->maxValue = 4;
    // 1 of 4 puts the anchor at 0.25 and makes the fill 50 wide; 9 is held to 4 and fills all 200.
    for (float value : {1.0f, 4.0f, 0.0f, 9.0f}) {
        slider->setValue(value);
        EXPECT_FLOAT_EQ(fill->anchorMax.x, std::min(value, 4.0f) / 4.0f) << value;
        EXPECT_FLOAT_EQ(fill->rect().width, 200.0f * std::min(value, 4.0f) / 4.0f) << value;
    }
    // Skipping the listeners must not skip the drawing: 2 of 4 still moves the anchor to 0.5.
    slider->setValueWithoutNotify(2.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
}

TEST_F(ControlsTest, InputFieldCutsToTheLimitAndReportsEdits)
{
    auto* canvas = makeCanvas("Canvas");
    auto* object = makeImage("Name", canvas, {200, 40});
    auto* label = makeElement("Text", object, {200, 40})->addComponent<engine::Text>();
    auto* field = object->addComponent<engine::InputField>();
    field->textComponent = engine::Handle<engine::Text>(label);
    // The limit counts characters, not bytes: the six Cyrillic letters kept below take twelve
    // bytes in UTF-8.
    field->characterLimit = 6;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field->onValueChanged.addListener([&](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });

    field->typeText("Привіт, світ");
    EXPECT_EQ(field->text(), "Привіт");
    // Typing replaces the old text. Cut to six characters it equals what is there, so no change is
    // reported, but the edit still ends and is reported as such.
    field->typeText("Привіт!");
    EXPECT_EQ(label->text, "Привіт");
    // Setting the text from code reports a change but no end of an edit.
    field->setText("abc");
    EXPECT_EQ(changed, (std::vector<std::string>{"Привіт", "abc"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Привіт", "Привіт"}));

    // A field that is not interactable ignores typing, so the text stays as it was.
    field->interactable = false;
    field->typeText("zzz");
    EXPECT_EQ(field->displayedText(), "abc");
}

TEST_F(ControlsTest, TextMeasuresWithTheFontAndIgnoresEffectiveTags)
{
    auto* canvas = makeCanvas("Canvas");
    auto* text = makeElement("Label", canvas, {300, 40})->addComponent<engine::Text>();
    text->fontSize = 24;

    text->text = "Колекція";
    const float cyrillic = text->preferredWidth();
    EXPECT_GT(cyrillic, 80.0f);
    text->text = "<color=#3A62B7FF>Колекція</color>";
    EXPECT_FLOAT_EQ(text->preferredWidth(), cyrillic);
    EXPECT_EQ(text->displayedText(), "Колекція");
    // Without rich text the tags are drawn as ordinary characters, which makes the line more than
    // twice as wide.
    text->supportRichText = false;
    EXPECT_GT(text->preferredWidth(), cyrillic * 2);

    text->supportRichText = true;
    // The width is that of the widest line, here the second, so it must match that line measured
    // alone.
    text->text = "Collection\nCollectionCollection";
    const float twoLines = text->preferredWidth();
    text->text = "CollectionCollection";
    EXPECT_FLOAT_EQ(twoLines, text->preferredWidth());
    text->text = "a\nb";
    EXPECT_GT(text->preferredHeight(), 2 * 24.0f);

    // An unknown font gives a width of 0 and an error in the log.
    text->font = "NoSuchFont";
    EXPECT_EQ(text->preferredWidth(), 0.0f);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "NoSuchFont"));
}

TEST_F(ControlsTest, ImageSpritesComeByPathIncludingSheetCells)
{
    engine::SpriteLibrary::clearCache();
    // A 20 by 10 image cut into 10 by 10 cells gives two sprites, numbered 0 and 1, so "rarity#2"
    // below is the first number past the end.
    ASSERT_TRUE(engine::Texture(20, 10).savePng(content_->resources() / "rarity.png"));
    content_->writeResource("rarity.sheet.json", R"({"grid": {"cellWidth": 10, "cellHeight": 10}})");
    const auto sheet = engine::SpriteLibrary::loadSheet("rarity");
    ASSERT_EQ(sheet.size(), 2u);

    struct Case {
        const char* path;
        bool found;
    };
    for (const Case& c : {Case{"rarity#1", true}, Case{"rarity", true}, Case{"rarity#2", false}, Case{"rarity#x", false},
                          Case{"../rarity", false}}) {
        auto* object = engine::GameObject::create("Bottom");
        // Kept inactive until the path is set, so the image does not come alive with an empty
        // path.
        object->setActive(false);
        auto* image = object->addComponent<engine::Image>();
        image->spritePath.path = c.path;
        object->setActive(true);
        EXPECT_EQ(image->sprite() != nullptr, c.found) << c.path;
    }
    auto* image = engine::GameObject::create("Card")->addComponent<engine::Image>();
    // Assigning a sprite also writes its path back, cell number included.
    image->setSprite(sheet[1]);
    EXPECT_EQ(image->spritePath.path, "rarity#1");
    // Fill amounts above 1 are held at 1.
    image->setFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount, 1.0f);
    engine::SpriteLibrary::clearCache();
}

TEST_F(ControlsTest, RawImageTakesATextureByPathAMaterialAndAFadedColour)
{
    engine::Texture::clearCache();
    ASSERT_TRUE(engine::Texture(8, 4).savePng(content_->resources() / "skin.png"));
    auto* object = engine::GameObject::create("Preview");
    object->setActive(false);
    auto* raw = object->addComponent<engine::RawImage>();
    raw->texturePath.path = "skin";
    raw->uvRect = {0.25f, 0, 0.5f, 1};
    auto* group = object->addComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    object->setActive(true);

    ASSERT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture()->width(), 8);
    raw->material = std::make_shared<engine::Material>("Blur");
    raw->material->setFloat("_BlurSize", 3);
    raw->color.a = 0.5f;
    // The colour's own alpha is multiplied by that of the group: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(raw->drawnColor().a, 0.25f);
    engine::Texture::clearCache();
}
