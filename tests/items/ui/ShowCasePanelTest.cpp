/*
 * Drives the shop's offer tiles through their buttons and checks the buy panel they share.
 * Clicking a tile opens the panel for that offer, after which the slider and the count field
 * follow each other and the warning compares the total price with the balance. Buy takes the money
 * from the preferences and writes keys to the inventory, while Inspect passes the offer on through
 * static fields. Those statics, the database and the preferences outlive a single test, so the
 * fixture or the test itself has to put them back.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/ui/ShowCasePanel.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

// Two offer tiles sharing one buy panel, over an inventory in memory.
class ShowCasePanelTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        files_->addDirectory("/data");
        // The database is a static that the panel code reaches by itself, so it must be in place
        // before a tile is clicked. Its directory is created first in the same memory file system.
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", files_);
        // The preferences are one instance for the whole run, so they are closed before the test
        // as well as after it, and each test sets the balance it needs.
        engine::Preferences::instance().close();

        engine::GameObject* root = element("Shop");
        panel_ = element("casepanel", root);
        caseBack_ = element("caseBack", panel_);
        caseBack_->addComponent<engine::Button>();
        arrow_ = element("arrow", panel_);
        arrow_->addComponent<engine::Button>();
        buy_ = element("Buy", panel_)->addComponent<engine::Button>();
        inspect_ = element("Inspect", panel_)->addComponent<engine::Button>();
        slider_ = element("slider", panel_)->addComponent<engine::Slider>();
        // These limits are what typed counts are clamped to: 250 becomes 100 and 0 becomes 1.
        slider_->minValue = 1;
        slider_->maxValue = 100;
        slider_->wholeNumbers = true;
        count_ = element("count", panel_)->addComponent<engine::InputField>();
        warning_ = element("notenought", panel_)->addComponent<engine::Text>();
        price_ = element("price", panel_)->addComponent<engine::Text>();
        bonus_ = element("bonusPanel", root);
        // Both panels start hidden, so a test that finds one active knows that a click showed it.
        bonus_->setActive(false);
        panel_->setActive(false);
        // The tiles come last because tile() copies the widget pointers, which would still be null
        // earlier. One is priced in gold and the other in coins, so a mix-up of balances shows.
        origin_ = tile(root, "originCase", "origin", 2.0f, "gold");
        furious_ = tile(root, "furiousBox", "furious", 5.0f, "coins");
        furious_->isitbox = true;
        step();
    }
    void TearDown() override
    {
        // The static is released here, otherwise it would keep this test's file system alive into
        // the next one.
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
        ScreensTest::TearDown();
    }
    // Builds one offer: an object with a button and a ShowCasePanel wired to the shared widgets.
    // Only the collection, the price and the name of the balance it is paid from differ between
    // tiles. The pointers do not own anything, as the widgets belong to their game objects.
    ShowCasePanel* tile(engine::GameObject* root, const std::string& name, const std::string& collection, float price,
                        const std::string& field)
    {
        engine::GameObject* object = element(name, root);
        object->addComponent<engine::Button>();
        auto* offer = object->addComponent<ShowCasePanel>();
        offer->casepanel = panel_;
        offer->caseBack = caseBack_;
        offer->arrow = arrow_;
        offer->bonusPanel = bonus_;
        offer->buy = buy_;
        offer->inspect = inspect_;
        offer->slider = slider_;
        offer->countOfCase = count_;
        offer->notenought = warning_;
        offer->price = price_;
        offer->casecollectrion = collection;
        offer->caseprice = price;
        offer->field = field;
        return offer;
    }
    static std::vector<std::string> keys()
    {
        // A listing without a value is turned into an empty list, so "no keys" here covers both an
        // empty store and a listing that failed.
        return handover::MainMenuRecyclerGrid::database->GetKeys().value_or(std::vector<std::string>{});
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }

    std::shared_ptr<Treewright::MemoryFileSystem> files_ = std::make_shared<Treewright::MemoryFileSystem>();
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* caseBack_ = nullptr;
    engine::GameObject* arrow_ = nullptr;
    engine::GameObject* bonus_ = nullptr;
    engine::Button* buy_ = nullptr;
    engine::Button* inspect_ = nullptr;
    engine::Slider* slider_ = nullptr;
    engine::InputField* count_ = nullptr;
    engine::Text* warning_ = nullptr;
    engine::Text* price_ = nullptr;
    ShowCasePanel* origin_ = nullptr;
    ShowCasePanel* furious_ = nullptr;
};

TEST_F(ShowCasePanelTest, TypedCountsMoveTheSliderOnlyWhenTheyAreWholeNumbers)
{
    origin_->gameObject().getComponent<engine::Button>()->click();
    slider_->setValue(7);
    struct Case {
        const char* text;
        float slider;
    };
    // The order of the cases matters, since a rejected text must leave the slider where the
    // previous case put it. After "12" the texts "abc", "" and "1.5" therefore all expect 12. The
    // fourteen-digit number does not fit in 32 bits and still has to end at the maximum of 100.
    for (const Case& c : {Case{"250", 100}, Case{"12", 12}, Case{"abc", 12}, Case{"", 12}, Case{"1.5", 12},
                          Case{"99999999999999", 100}, Case{"0", 1}}) {
        SCOPED_TRACE(c.text);
        count_->setText(c.text);
        EXPECT_FLOAT_EQ(slider_->value(), c.slider);
    }
}

TEST_F(ShowCasePanelTest, OpeningAnotherOfferResetsTheCountAndTheWarning)
{
    // Three gold covers one case at 2 but not two at 4, so the warning has to be off at opening
    // and come on when the slider moves to 2.
    prefs().setFloat("gold", 3.0f);
    origin_->gameObject().getComponent<engine::Button>()->click();
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(price_->text, "2");
    EXPECT_EQ(count_->text(), "1");
    EXPECT_FALSE(warning_->gameObject().activeSelf());
    slider_->setValue(2);
    EXPECT_EQ(count_->text(), "2");
    EXPECT_TRUE(warning_->gameObject().activeSelf()) << "4 gold for two cases, 3 held";

    // The count was left at 2 by the first offer, so reading 1 shows that opening resets it. Coins
    // were never set and count as too few for a price of 5.
    furious_->gameObject().getComponent<engine::Button>()->click();
    EXPECT_EQ(count_->text(), "1");
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    EXPECT_TRUE(warning_->gameObject().activeSelf()) << "no coins for a box";
    // Two openings with one slider move between them add up to 2.
    EXPECT_EQ(prefs().getInt("NormalActions"), 2);
}

TEST_F(ShowCasePanelTest, BuyStoresOnceThenTheButtonIsUnboundUntilTheNextOpening)
{
    prefs().setFloat("gold", 10.0f);
    origin_->gameObject().getComponent<engine::Button>()->click();
    slider_->setValue(2);
    buy_->click();
    // The second click must change nothing. If the button were still bound, another two cases
    // would be stored and the gold would fall from 6 to 2.
    buy_->click();
    // One key is written per case bought, made of a running number, the collection and the kind.
    EXPECT_EQ(keys(), (std::vector<std::string>{"1origin_case", "2origin_case"}));
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 6.0f);
    EXPECT_FALSE(caseBack_->activeSelf());

    // Opening binds the button again and puts the count back to 1, so this purchase adds exactly
    // one key to the two already there.
    origin_->gameObject().getComponent<engine::Button>()->click();
    buy_->click();
    EXPECT_EQ(keys().size(), 3u);
}

TEST_F(ShowCasePanelTest, AShortBalanceShowsTheBonusPanelAndBuysNothing)
{
    // One hundredth below the price of 5, so a comparison that rounded the balance would let the
    // purchase through.
    prefs().setFloat("coins", 4.99f);
    furious_->gameObject().getComponent<engine::Button>()->click();
    buy_->click();
    EXPECT_TRUE(bonus_->activeSelf());
    EXPECT_TRUE(keys().empty());
    EXPECT_FLOAT_EQ(prefs().getFloat("coins"), 4.99f);
}

TEST_F(ShowCasePanelTest, InspectHandsTheOfferToThePreviewAndClearsAStaleFragmentWord)
{
    // A leftover from an earlier preview. Without it the check for an empty word below would pass
    // even if Inspect never touched the field.
    handover::GridList::fragmentRarity = "epic";
    furious_->gameObject().getComponent<engine::Button>()->click();
    inspect_->click();
    EXPECT_EQ(handover::GridList::collection, "furious");
    EXPECT_TRUE(handover::GridList::isitbox);
    EXPECT_EQ(handover::GridList::fragmentRarity, "");
    EXPECT_TRUE(handover::GridList::isOpenedFromShop);
    EXPECT_TRUE(handover::MainMenuButtonsController::shop);
    EXPECT_FALSE(caseBack_->activeSelf());
    // These flags are static and would carry over into later tests, which expect to start with
    // them off.
    handover::GridList::isOpenedFromShop = false;
    handover::MainMenuButtonsController::shop = false;
    handover::GridList::isitbox = false;
}
