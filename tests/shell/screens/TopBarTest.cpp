/*
 * Checks the balance text made by ResourcesCheck::canculateCount, and the two components that copy
 * a stored preference into a Text. The component tests write a preference, step a frame and read
 * the text back, since the components pick up changes as frames run. ResourcesCheck also resizes
 * its boxes to the text and reacts to a button.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/screens/AllItemCounter.h"
#include "shell/screens/ResourcesCheck.h"

#include <cmath>
#include <limits>

namespace {

using TopBarTest = ShellTest;

TEST(BalanceTextTest, TruncatesHundredthsBelowFiveThousandAndRoundsAbove)
{
    struct Case {
        float value;
        const char* text;
    };
    // The magnitude picks the format, so -12.5 keeps its hundredths while -6000 has none. 5000.5
    // becomes 5 001, so a half rounds up. Values that are not finite are written as 0.00.
    const Case cases[] = {
        {0.0f, "0.00"},
        {12.0f, "12.00"},
        {12.5f, "12.50"},
        {12.25f, "12.25"},
        {12.05f, "12.05"},
        {12.7f, "12.69"}, // 12.7 in single precision lies just below it
        {0.99f, "0.99"},
        {1234.5f, "1 234.50"},
        {4999.99f, "4 999.99"},
        {5000.0f, "5 000"},
        {5000.5f, "5 001"},
        {1200000.0f, "1 200 000"},
        {-12.5f, "-12.50"},
        {-6000.0f, "-6 000"},
        {std::numeric_limits<float>::quiet_NaN(), "0.00"},
        {std::numeric_limits<float>::infinity(), "0.00"},
        {-std::numeric_limits<float>::infinity(), "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourcesCheck::canculateCount(c.value), c.text) << c.value;
}

TEST(BalanceTextTest, AValueBeyondEveryIntegerTypeIsWrittenInFull)
{
    // A value of 39 digits falls into 13 groups of three, which need 12 blanks between them.
    // 3.0e9, further down, is already past the largest signed 32-bit integer.
    const std::string text = ResourcesCheck::canculateCount(3.0e38f);
    EXPECT_EQ(text.size(), 39u + 12u) << text; // 39 digits, 12 blanks
    EXPECT_EQ(text.substr(0, 4), "300 ") << text;
    EXPECT_EQ(ResourcesCheck::canculateCount(3.0e9f), "3 000 000 000");
}

TEST_F(TopBarTest, TheBalanceFollowsTheStoreAndTheBoxesFitTheText)
{
    engine::GameObject* bar = element("Gold");
    engine::GameObject* label = element("Text", bar);
    auto* text = label->addComponent<engine::Text>();
    text->fontSize = 40;
    engine::GameObject* panel = element("Bonus");
    panel->setActive(false);
    auto* clicker = element("Plus", bar)->addComponent<engine::Button>();
    auto* check = bar->addComponent<ResourcesCheck>();
    // The field names the preference key that holds the balance.
    check->field = "gold";
    check->text = text;
    check->bonusPanel = engine::ObjectHandle(panel);
    check->clicker = clicker;
    engine::Preferences::instance().setFloat("gold", 12.5f);
    step();
    EXPECT_EQ(text->text, "12.50");
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*label).size().x, 210.0f) << "a short balance keeps the minimum";
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*bar).size().x, 410.0f);

    // Floats of this size lie 8 apart, so 123456789 is stored as 123456792, the number expected in
    // the text.
    engine::Preferences::instance().setFloat("gold", 123456789.0f);
    step();
    EXPECT_EQ(text->text, "123 456 792");
    const float preferred = text->preferredWidth();
    ASSERT_GT(preferred, 210.0f) << "the font makes this text wider than the minimum";
    // The label now takes the text's own width. The bar adds 220 to it here, but 200 to the
    // minimum of 210 above.
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*label).size().x, preferred);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*bar).size().x, preferred + 220.0f);

    clicker->click();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(pref("NormalActions"), 1);
}

TEST_F(TopBarTest, TheBadgeShowsTheUnseenCountAndEmptiesAtZero)
{
    auto* text = element("Badge")->addComponent<engine::Text>();
    // The stored count is absent and reads as 0, equal to the counter's start value, so the first
    // step must leave this text alone. The text is rewritten when the count changes, and a change
    // back to 0 clears it.
    text->text = "as the scene has it";
    auto* counter = text->gameObject().addComponent<AllItemCounter>();
    counter->countTEXT = text;
    step();
    EXPECT_EQ(text->text, "as the scene has it") << "a count equal to the start value changes nothing";
    engine::Preferences::instance().setInt("allItemsCount", 3);
    step();
    EXPECT_EQ(text->text, "3");
    engine::Preferences::instance().setInt("allItemsCount", 0);
    step();
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(counter->counter, 0);
}

} // namespace
