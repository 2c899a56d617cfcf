/*
 * Checks upgrade cards that share one sell panel: what a card shows for its level, what a purchase
 * costs and which card is charged. Levels and gold live in the preferences, so a test sets them
 * before building a card and reads them back after a purchase. A tap on a card opens the panel and
 * ties its buy button to that card; buying, or the arrow, closes it again. Since the cards hold
 * handles to the same panel objects, the tests watch above all that no earlier card stays tied to
 * the button.
 */
#include "support/ScreensTest.h"

#include "handover/ErrorCheck.h"
#include "progression/screens/ProgressionScreens.h"
#include "progression/screens/UpgradeController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Preferences;

namespace {

class UpgradesTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
        // The error text is static and outlives a test, so it is cleared on both sides: an old
        // "-1" would otherwise make a later check for a refused purchase pass or fail wrongly.
        handover::ErrorCheck::errorText.clear();
        Preferences::instance().setInt("language", 0);
        layout_ = element("layout");
        panel_ = element("sellPanel", layout_);
        // The panel starts hidden, so a test that finds it shown knows that a tap opened it.
        panel_->setActive(false);
        price_ = element("price", panel_)->addComponent<engine::Text>();
        title_ = element("title", panel_)->addComponent<engine::Text>();
        buy_ = element("buy", panel_)->addComponent<engine::Button>();
        arrow_ = element("arrow", panel_)->addComponent<engine::Button>();
    }
    void TearDown() override
    {
        handover::ErrorCheck::errorText.clear();
        ScreensTest::TearDown();
    }
    UpgradeController* card(const std::string& type, const std::string& title)
    {
        // Builds the child tree under the names the checks look up, such as Right/LvlTEXT. The
        // controller is added last, when its children exist, and gets its type and the shared
        // panel parts before the first step runs. Tests therefore create their cards first and
        // step afterwards.
        engine::GameObject* root = element("card_" + type, layout_);
        root->addComponent<engine::Button>();
        for (const char* path : {"Right", "Center", "Left"})
            element(path, root);
        element("LvlTEXT", root->find("Right"))->addComponent<engine::Text>();
        element("PriceTEXT", root->find("Right"))->addComponent<engine::Text>();
        element("Image", root->find("Right"));
        element("LvlTEXT", root->find("Center"))->addComponent<engine::Text>();
        element("Name", root->find("Center"))->addComponent<engine::Text>()->text = title;
        element("Img", root->find("Left"))->addComponent<engine::Image>();
        auto* upgrade = root->addComponent<UpgradeController>();
        upgrade->type = type;
        upgrade->sellPanel = panel_->handle();
        upgrade->priceText = engine::Handle<engine::Text>(price_);
        // The name handle points at the title on the shared panel, not at the card's own
        // Center/Name text. After a tap the panel title must equal that card text.
        upgrade->name = engine::Handle<engine::Text>(title_);
        upgrade->buyButt = engine::Handle<engine::Button>(buy_);
        upgrade->arrow = engine::Handle<engine::Button>(arrow_);
        return upgrade;
    }
    static std::string text(UpgradeController* card, const char* path)
    {
        return card->gameObject().find(path)->getComponent<engine::Text>()->text;
    }
    static void tap(UpgradeController* card) { card->gameObject().getComponent<engine::Button>()->onClick.invoke("card"); }
    // Raises the click event itself, so it can be used while the panel is hidden. That is how a
    // test shows that no card is listening any more.
    void buy() { buy_->onClick.invoke("buy"); }
    static float gold() { return Preferences::instance().getFloat("gold", 0.0f); }

    engine::GameObject* layout_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::Text* price_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Button* buy_ = nullptr;
    engine::Button* arrow_ = nullptr;
};

} // namespace

TEST_F(UpgradesTest, EqualGoldBuysAndTheLastLevelGoesAtTheLastButOnePrice)
{
    Preferences::instance().setFloat("gold", 250.0f);
    // Level 4 is stored before the card is built, so the card comes up one step short of the top,
    // while m, with nothing stored, starts at level 0.
    Preferences::instance().setInt("upgradeTypea", 4);
    UpgradeController* m = card("m", "Rank");
    UpgradeController* a = card("a", "Auto");
    step(2);
    EXPECT_EQ(text(m, "Right/LvlTEXT"), "Buy");
    EXPECT_EQ(text(m, "Right/PriceTEXT"), "250");
    EXPECT_EQ(text(a, "Right/LvlTEXT"), "Upgrade");
    EXPECT_EQ(text(a, "Center/LvlTEXT"), "LVL 4/5");

    tap(m);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(price_->text, "250");
    EXPECT_EQ(title_->text, "Rank");
    // The price of 250 takes the balance to exactly 0, which shows that the comparison lets equal
    // gold through. The card redraws at once, without another step, and now asks 500 for the next
    // level.
    buy();
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(gold(), 0.0f) << "gold equal to the price buys";
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypem"), 1);
    EXPECT_EQ(text(m, "Right/LvlTEXT"), "Upgrade");
    EXPECT_EQ(text(m, "Right/PriceTEXT"), "500");

    // Exactly the price again: 1500 - 1500 = 0. A higher price for the last level would have
    // refused the purchase and left the gold untouched.
    Preferences::instance().setFloat("gold", 1500.0f);
    tap(a);
    buy();
    EXPECT_EQ(gold(), 0.0f) << "level 5 of a costs the index-4 price";
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypea"), 5);
    EXPECT_EQ(text(a, "Right/LvlTEXT"), "Bought");
    EXPECT_EQ(text(a, "Right/PriceTEXT"), "");
    EXPECT_EQ(text(a, "Center/LvlTEXT"), "LVL 5/5");
    EXPECT_FALSE(a->gameObject().find("Right/Image")->activeSelf());

    tap(a);
    EXPECT_FALSE(panel_->activeSelf()) << "a card at level 5 opens nothing";
}

TEST_F(UpgradesTest, TwoCardsOnOnePanelChargeOnlyTheChosenOne)
{
    Preferences::instance().setFloat("gold", 10'000.0f);
    UpgradeController* c = card("c", "Coins");
    UpgradeController* g = card("g", "Gold");
    step(2);

    tap(c);
    // The arrow closes the panel without a purchase and must also release c. If c were still
    // listening, the next buy would charge both cards.
    arrow_->onClick.invoke("arrow");
    EXPECT_FALSE(panel_->activeSelf());
    tap(g);
    buy();
    // 10000 less 5000 for the first level of g. Any charge for c would show as a lower balance.
    EXPECT_EQ(gold(), 5000.0f);
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypeg"), 1);
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypec"), 0);

    // The panel left open while its layout was hidden, then the other card opened.
    tap(c);
    // Hiding the layout takes the open panel out of view without the arrow or a purchase, so c has
    // to let go of the buy button by another route before g is opened on the same panel.
    layout_->setActive(false);
    layout_->setActive(true);
    tap(g);
    buy();
    EXPECT_EQ(gold(), 5000.0f) << "short gold (7500 for level 2): nothing charged";
    EXPECT_EQ(handover::ErrorCheck::errorText, "-1");
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypec"), 0) << "the first card was not charged";
    EXPECT_EQ(Preferences::instance().getInt("upgradeTypeg"), 1);
    buy();
    EXPECT_EQ(gold(), 5000.0f) << "a closed panel's buy button is unbound";
    // The day's own gold entry holds the net change, so one purchase of 5000 gives -5000. The
    // refused purchase and the click on the closed panel must add nothing to it.
    EXPECT_EQ(Preferences::instance().getFloat("gold" + engine::Clock::dayText(), 0.0f), -5000.0f);
}

TEST_F(UpgradesTest, AnUnknownLanguageKeepsTheMarkAndNeverRedraws)
{
    Preferences::instance().setInt("language", 7);
    UpgradeController* m = card("m", "Rank");
    step(2);
    EXPECT_EQ(text(m, "Right/LvlTEXT"), "!");
    // The stored level changes after the first drawing, and the card is then switched off and on.
    // With a known language that would be a chance to show LVL 2/5; here the text must stay at
    // 0/5.
    Preferences::instance().setInt("upgradeTypem", 2);
    m->gameObject().setActive(false);
    m->gameObject().setActive(true);
    EXPECT_EQ(text(m, "Center/LvlTEXT"), "LVL 0/5");
}
