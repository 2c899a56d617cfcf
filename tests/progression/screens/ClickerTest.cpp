/*
 * Checks the tapping game from single taps up to the panel that shows them. Each call to
 * Clicker::click pays coins and gold by upgrade level, advances several counters in Preferences
 * and may run a burst of automatic taps or grant an item. The tests set levels and counters
 * directly to stand just before an interesting tap, then read back the preferences, the item store
 * and the static handover flags. Those statics outlive a test, so the fixture resets them.
 */
#include "support/ScreensTest.h"

#include "handover/ClickingController.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "progression/Clicker.h"
#include "progression/Money.h"
#include "progression/UpgradePrices.h"
#include "progression/screens/ClickingController.h"
#include "progression/screens/ProgressionScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "store/SaveFile.h"

using engine::Preferences;

namespace {

// One weapon row priced 10 to 100, so every choice is known.
const char* const kOneRow = R"([
 {"Key":"karambit","SkinName":"Gold","Price":"50","Collection":"origin","Rarity":"a"},
 {"Key":"usp","SkinName":"Fiend","Price":"0.5","Collection":"origin","Rarity":"c"}
])";

class ClickerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the catalog loaded next goes into a prepared environment.
        ScreensTest::SetUp();
        loadCatalog(kOneRow);
        handover::TopSliderController::item.reset();
        handover::TopSliderController::isbuyed = false;
        handover::MainMenuController::shouldUpdate = false;
    }
    void TearDown() override
    {
        // The item store is static. Dropping it before the base class cleans up keeps one test's
        // items out of the next one's count.
        handover::MainMenuRecyclerGrid::database.reset();
        ScreensTest::TearDown();
    }
    // In the tests below, c sets the coins per tap, g the gold per tap, m how many taps make a
    // rank point, and a how many automatic taps a burst adds.
    static void levels(int c, int g, int m, int a)
    {
        Preferences& p = Preferences::instance();
        p.setInt("upgradeTypec", c);
        p.setInt("upgradeTypeg", g);
        p.setInt("upgradeTypem", m);
        p.setInt("upgradeTypea", a);
    }
    static int pref(const std::string& key) { return Preferences::instance().getInt(key, 0); }
    static float money(const std::string& key) { return Preferences::instance().getFloat(key, 0.0f); }
    // A missing key list counts as an empty store.
    static size_t stored()
    {
        auto keys = handover::MainMenuRecyclerGrid::getDatabase().GetKeys();
        return keys ? keys->size() : 0;
    }
};

} // namespace

TEST_F(ClickerTest, TapsPayByLevelAndCountRankPoints)
{
    struct Case {
        int level;
        int taps;
        float coins;
        float gold;
        int rankPoints;
    };
    // Manual taps below 30, so no burst.
    const Case cases[] = {{0, 29, 14.5f, 0.0f, 0}, {2, 25, 17.5f, 5.0f, 1}, {5, 20, 20.0f, 10.0f, 2}};
    for (const Case& c : cases) {
        // Closing drops the balances and counters of the case before, which would otherwise add to
        // this one.
        Preferences::instance().close();
        levels(c.level, c.level, c.level, c.level);
        for (int i = 0; i < c.taps; ++i)
            Clicker::click(false);
        EXPECT_FLOAT_EQ(money("coins"), c.coins) << "level " << c.level;
        EXPECT_FLOAT_EQ(money("gold"), c.gold) << "level " << c.level;
        EXPECT_EQ(pref("currentrank"), c.rankPoints) << "level " << c.level;
        EXPECT_EQ(pref("totalAmountOfClicks"), c.taps);
        EXPECT_EQ(pref("total_clicks"), c.taps);
    }
    Preferences::instance().close();
    levels(0, 0, 0, 0);
    Clicker::click(false);
    // The check is for the key itself, since a stored 0 would read the same as a missing value.
    EXPECT_FALSE(Preferences::instance().hasKey("gold")) << "gold level 0 leaves gold alone";
    EXPECT_FALSE(Preferences::instance().hasKey("gold" + engine::Clock::dayText()));
}

TEST_F(ClickerTest, TheThirtiethManualTapRunsTheBurstInsideIt)
{
    levels(0, 0, 5, 3);
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(Clicker::click(false).taps, 1);
    Clicker::Result burst = Clicker::click(false);
    EXPECT_TRUE(burst.burst);
    EXPECT_EQ(burst.taps, 4) << "the manual tap and three automatic ones";
    // 29 single taps plus 4 in the last call make 33. At ten taps a point that is 3 points, with 3
    // taps left in clicks_for_mmr.
    EXPECT_EQ(pref("totalAmountOfClicks"), 33);
    EXPECT_EQ(pref("auto_clicks"), 0) << "automatic taps never advance the burst counter";
    EXPECT_EQ(pref("currentrank"), 3) << "a point every 10 taps at m 5, automatic ones included";
    EXPECT_EQ(pref("clicks_for_mmr"), 3);
    EXPECT_TRUE(handover::ClickingController::need_to_update_mmr);
    // The fixture does not reset this flag, so the test clears it by hand.
    handover::ClickingController::need_to_update_mmr = false;

    levels(0, 0, 0, 0);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(Clicker::click(false).burst) << "level a 0 runs no burst";
    EXPECT_EQ(pref("auto_clicks"), 0);
}

// The tap that completes the hundred is the third automatic one of a burst. Automatic taps must
// therefore go through the same grant path as manual ones, and the burst must carry on afterwards:
// taps 101 and 102 leave the counter at 2.
TEST_F(ClickerTest, TheHundredthTapStoresTheItemEvenInsideABurst)
{
    levels(0, 0, 0, 5);
    Preferences::instance().setInt("clicked_in_circle", 70);
    // 26 taps stay below the 30 that start a burst, so the counter moves by exactly one each time,
    // from 70 to 96.
    for (int i = 0; i < 26; ++i)
        Clicker::click(false);
    EXPECT_EQ(pref("clicked_in_circle"), 96);
    EXPECT_EQ(Preferences::instance().getString("nameOfGunGivingInClicks"), "karambit");
    // Moving the burst counter to 29 makes the next manual tap the thirtieth.
    Preferences::instance().setInt("auto_clicks", 29);
    Clicker::Result result = Clicker::click(false); // the 97th, and automatic 98 to 102
    ASSERT_TRUE(result.granted.has_value());
    EXPECT_EQ(result.granted->gun_name, "karambit");
    EXPECT_EQ(result.granted->skin_name, "Gold");
    EXPECT_EQ(result.granted->skinrarity, "a");
    EXPECT_EQ(pref("clicked_in_circle"), 2) << "the rest of the burst counts towards the next item";
    EXPECT_EQ(stored(), 1u);
    ASSERT_TRUE(handover::TopSliderController::item.has_value());
    // These flags are how other screens learn of the grant.
    EXPECT_TRUE(handover::TopSliderController::isbuyed);
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);
    EXPECT_EQ(Preferences::instance().getString("nameOfGunGivingInClicks"), "karambit")
        << "the next tap after the grant chose a new item";
}

// The only row costs 0.5, below the range, so no item can be chosen. The tap counter still goes
// back to 0, otherwise it would run on past 100.
TEST_F(ClickerTest, NoRowInRangeNeverGrantsOrCrashes)
{
    loadCatalog(R"([{"Key":"usp","SkinName":"Fiend","Price":"0.5","Collection":"origin","Rarity":"c"}])");
    Preferences::instance().setInt("clicked_in_circle", 99);
    Clicker::Result result = Clicker::click(false);
    EXPECT_FALSE(result.granted.has_value());
    EXPECT_EQ(pref("clicked_in_circle"), 0);
    EXPECT_EQ(Preferences::instance().getString("nameOfGunGivingInClicks"), "");
    EXPECT_EQ(stored(), 0u);

    // Here an item was chosen earlier but can no longer be found. The stored name has to be
    // cleared, or later rounds would keep looking for a row that is not there.
    Preferences::instance().setString("nameOfGunGivingInClicks", "karambit"); // a row gone from the catalog
    Preferences::instance().setString("nameOfSkinGivingInClicks", "Gold");
    Preferences::instance().setInt("clicked_in_circle", 99);
    EXPECT_FALSE(Clicker::click(false).granted.has_value());
    EXPECT_EQ(Preferences::instance().getString("nameOfGunGivingInClicks"), "") << "the keys are cleared";
}

// Level a is 0, so each call is a single tap and 10,000 calls give exactly 100 items. Gold comes
// to exactly 1000 only because each tenth is rounded as it is added.
TEST_F(ClickerTest, TenThousandTapsAtATenthOfGoldBuyTheThousandGoldUpgrade)
{
    levels(0, 1, 0, 0);
    for (int i = 0; i < 10'000; ++i)
        Clicker::click(false);
    EXPECT_EQ(money("gold"), 1000.0f);
    EXPECT_TRUE(Money::spendGold(*UpgradePrices::nextPrice("c", 0)));
    EXPECT_EQ(money("gold"), 0.0f);
    EXPECT_EQ(stored(), 100u) << "one item per hundred taps";
}

TEST_F(ClickerTest, ThePanelShowsBalanceCountdownTotalAndTheComingItem)
{
    ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
    Preferences::instance().setInt("language", 0);
    Preferences::instance().setInt("clicked_in_circle", 84);
    engine::GameObject* root = element("clicker");
    // The root stays inactive while the panel is put together, so the panel first becomes active
    // with its handles already set.
    root->setActive(false);
    auto* panel = root->addComponent<ClickingController>();
    auto* button = root->addComponent<engine::Button>();
    auto* slider = element("bar", root)->addComponent<engine::Slider>();
    slider->maxValue = 100;
    auto* coins = element("coins", root)->addComponent<engine::Text>();
    auto* countdown = element("countdown", root)->addComponent<engine::Text>();
    auto* total = element("total", root)->addComponent<engine::Text>();
    auto* icon = element("icon", root)->addComponent<engine::Image>();
    engine::GameObject* marker = element("coinsPlus", root);
    panel->progres_slider = engine::Handle<engine::Slider>(slider);
    panel->currentCoins = engine::Handle<engine::Text>(coins);
    panel->textInSlider = engine::Handle<engine::Text>(countdown);
    panel->totalAmountOfClicks = engine::Handle<engine::Text>(total);
    panel->randomItemIcon = engine::Handle<engine::Image>(icon);
    panel->coinsPlus = marker->handle();
    root->setActive(true);
    step(2);
    EXPECT_FALSE(marker->activeSelf()) << "no gold per tap at level 0";
    // The countdown is 100 minus the taps in the circle, here 100 - 84.
    EXPECT_EQ(countdown->text, "Random item after 16 clicks");
    EXPECT_EQ(coins->text, "0.00");
    EXPECT_FLOAT_EQ(icon->color.r, 0.0f) << "a silhouette from 16 taps left";

    button->onClick.invoke("tap");
    EXPECT_EQ(countdown->text, "Random item after 15 clicks");
    EXPECT_EQ(coins->text, "0.50");
    EXPECT_EQ(total->text, "Total clicks: 1");
    EXPECT_FLOAT_EQ(slider->value(), 85.0f);
    // With 15 taps left, (5 / 20)^2 x 255 = 15.94, which is cut to 15. At 16 left the same formula
    // would give 10, but the icon is held fully black until 15.
    EXPECT_FLOAT_EQ(icon->color.r, 15.0f / 255.0f) << "v = ((20 - 15) / 20)^2 x 255, cut";

    // Together with the first tap these make 16, which takes the circle from 84 to 100. The item
    // is stored and both the bar and the countdown start over.
    for (int i = 0; i < 15; ++i)
        button->onClick.invoke("tap");
    EXPECT_EQ(countdown->text, "Random item after 100 clicks");
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(stored(), 1u);
}
