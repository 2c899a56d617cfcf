/*
 * Loads the menu's test scenes and works them as a player would, by tapping objects found by path,
 * then compares the texts, the active states and the stored preferences. Starting values are
 * written to the preferences before load(), because the layouts read them as they open. Each test
 * ends with expectNoErrors(), so an error logged on the way also counts as a failure.
 */
#include "support/GameSceneTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "progression/screens/GameTimeTracker.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The menu's progression prefabs in their test scenes, as the game loads
// them, driven by taps through the hit test.
using MenuPrefabsTest = GameSceneTest;

TEST_F(MenuPrefabsTest, ThePlayLayoutShowsTheRankAndPicksTheSideAndTheMap)
{
    // The rank name and the MMR text both come from this single number.
    prefs().setInt("currentrank", 256);
    load("test_menu_play");
    const std::string play = "Canvas/Play/";
    EXPECT_EQ(textAt(play + "RankBadge/RankName"), "Bronze ||");
    EXPECT_EQ(textAt(play + "RankBadge/MMR"), "MMR: 256");
    EXPECT_EQ(textAt(play + "SidePicker/SideText"), "Defenders") << "side s when none was picked";

    tap(play + "SidePicker/SideButton");
    EXPECT_EQ(prefs().getString("side"), "t");
    EXPECT_EQ(textAt(play + "SidePicker/SideText"), "Attackers");
    auto picture = find(play + "SidePicker/SideButton")->getComponent<engine::Image>()->sprite();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->resourcePath(), "terorbut");
    auto* animator = find(play + "SidePicker/SideText")->getComponent<engine::Animator>();
    // The last animation played, so it is the one the tap started.
    EXPECT_EQ(animator->history().back(), "SidesTextAnim");

    tap(play + "Maps/Map3");
    EXPECT_EQ(prefs().getInt("selectedMap"), 3);
    // Exactly one map is left uncovered: after the tap on map 3, the covers of 0, 1, 2 and 4 are
    // on.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(active(play + "Maps/Map" + std::to_string(i) + "/Blacker"), i != 3) << "map " << i;
    expectNoErrors();
}

TEST_F(MenuPrefabsTest, TheUpgradesLayoutSellsACardAndTheClickerPaysATap)
{
    // Exactly the price of the first level, to test the boundary: a balance equal to the price is
    // enough and leaves 0.
    prefs().setFloat("gold", 1000.0f);
    load("test_menu_upgrades");
    const std::string upgrades = "Canvas/Upgrades/";
    const std::string coins = upgrades + "Cards/Upgrade_c/";
    EXPECT_EQ(textAt(coins + "Right/PriceTEXT"), "1000");
    EXPECT_EQ(textAt(coins + "Right/LvlTEXT"), "Buy");
    EXPECT_EQ(textAt(coins + "Center/LvlTEXT"), "LVL 0/5");
    EXPECT_FALSE(active(upgrades + "Clicker/Rates/GoldPerTap")) << "no gold per tap at level 0";

    tap(upgrades + "Cards/Upgrade_c");
    ASSERT_TRUE(active(upgrades + "UpgradePanel"));
    EXPECT_EQ(textAt(upgrades + "UpgradePanel/Inner/Name"), "Coins per tap");
    EXPECT_EQ(textAt(upgrades + "UpgradePanel/Inner/PriceRow/Price"), "1000");
    tap(upgrades + "UpgradePanel/Inner/Buy");
    EXPECT_FALSE(active(upgrades + "UpgradePanel"));
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 0.0f) << "gold equal to the price buys";
    EXPECT_EQ(prefs().getInt("upgradeTypec"), 1);
    EXPECT_EQ(textAt(coins + "Right/LvlTEXT"), "Upgrade");
    // The card already shows the price of the next level, 1250, which the emptied balance can't
    // pay.
    EXPECT_EQ(textAt(coins + "Right/PriceTEXT"), "1250");
    EXPECT_EQ(textAt(coins + "Center/LvlTEXT"), "LVL 1/5");

    // Short of gold: the error popup, no level, and the panel closes.
    tap(upgrades + "Cards/Upgrade_a");
    // This card has a text in place of a picture, so the panel must hide the picture left from the
    // card opened before.
    EXPECT_EQ(textAt(upgrades + "UpgradePanel/Inner/AutoText"), "AUTO");
    EXPECT_FALSE(active(upgrades + "UpgradePanel/Inner/Picture"));
    tap(upgrades + "UpgradePanel/Inner/Buy");
    EXPECT_EQ(prefs().getInt("upgradeTypea"), 0);
    EXPECT_TRUE(active("Canvas/ErrorPopup/Container"));
    EXPECT_FALSE(active(upgrades + "UpgradePanel"));

    // A tap at the new coin level.
    tap(upgrades + "Clicker/TapButton");
    // One tap at coin level 1 pays 0.6. The balance text has two decimals, and the same tap takes
    // the countdown from 100 to 99 and the bar to 1.
    EXPECT_FLOAT_EQ(prefs().getFloat("coins"), 0.6f);
    EXPECT_EQ(textAt(upgrades + "Clicker/Balance/Coins"), "0.60");
    EXPECT_EQ(textAt(upgrades + "Clicker/Countdown"), "Random item after 99 clicks");
    EXPECT_EQ(textAt(upgrades + "Clicker/TotalClicks"), "Total clicks: 1");
    EXPECT_FLOAT_EQ(find(upgrades + "Clicker/Bar")->getComponent<engine::Slider>()->value(), 1.0f);
    expectNoErrors();
}

TEST_F(MenuPrefabsTest, TheProfileStatisticsShowTheCountersRingsAndPlayTime)
{
    // One win and seven losses make 1 / 8 = 12.5%, shown with one decimal in the summary, with two
    // in the ring, and as a fill of 0.125. Three cases and one box make 3 / 4 = 75%.
    prefs().setInt("matches_played", 8);
    prefs().setInt("matches_won", 1);
    prefs().setInt("matches_lost", 7);
    prefs().setInt("cases_opened", 3);
    prefs().setInt("boxes_opened", 1);
    // 7380 s is 2 × 3600 + 3 × 60, so exactly two hours and three minutes; the few tenths of a
    // second that the test itself runs do not change the text.
    prefs().setFloat("TotalGameTime", 7380.0f);
    load("test_menu_profile_statistics");
    const std::string profile = "Canvas/ProfileStatistics/";
    EXPECT_EQ(textAt(profile + "Summary/Played/Value"), "8");
    EXPECT_EQ(textAt(profile + "Summary/WinRate/Value"), "12.5%");
    EXPECT_EQ(textAt(profile + "Summary/Cases/Value"), "3");
    EXPECT_EQ(textAt(profile + "Summary/Boxes/Value"), "1");
    EXPECT_EQ(textAt(profile + "Lines/Line_c"), "Cases Opened:  <color=#2C92E4>3</color>");
    EXPECT_EQ(textAt(profile + "Lines/Line_l"), "Simulations lost:  <color=#FFAC19>7</color>");
    EXPECT_EQ(textAt(profile + "Rings/WinRing/Percents"), "12.50") << "won against lost";
    EXPECT_FLOAT_EQ(find(profile + "Rings/WinRing/Fill")->getComponent<engine::Image>()->fillAmount, 0.125f);
    EXPECT_EQ(textAt(profile + "Rings/CaseRing/Percents"), "75.00") << "cases against boxes";
    EXPECT_EQ(textAt(profile + "PlayTime"), "<color=#9F9F9F>Total time in game: </color>2 hour(s) 3 minute(s)")
        << "shown 0.1 s after the layout opens";

    // The tracker keeps only its own object across loads, never the canvas
    // it was placed under.
    ASSERT_TRUE(GameTimeTracker::instance);
    // An object that survives a load takes its children and parents along if it is not a root, so
    // the tracker has to leave the canvas first. Without that, the statistics would still be found
    // in the next scene.
    engine::GameObject& tracker = GameTimeTracker::instance->gameObject();
    EXPECT_EQ(tracker.parent(), nullptr);
    load("test_menu_play");
    ASSERT_TRUE(GameTimeTracker::instance);
    EXPECT_EQ(engine::SceneManager::activeScene()->find("Canvas/ProfileStatistics"), nullptr);
    expectNoErrors();
}

TEST_F(MenuPrefabsTest, TheNicknamePanelStaysOpenUntilTheFirstSaveWhichPaysOnce)
{
    // A balance other than zero shows that the first save sets gold to 300 instead of adding to
    // it, which would give 305.
    prefs().setFloat("gold", 5.0f);
    load("test_menu_registration");
    const std::string panel = "Canvas/registration";
    ASSERT_TRUE(active(panel)) << "no nickname yet";
    tap(panel);
    EXPECT_TRUE(active(panel)) << "the background does not close it before a nickname is saved";
    tap(panel + "/Inner/Save");
    EXPECT_TRUE(active(panel)) << "an empty nickname is not saved";
    EXPECT_EQ(prefs().getString("UserNickName", ""), "");

    // Outer spaces are trimmed, but the tags stay in the nickname. The badge must therefore have
    // rich text off, or it would show a bold Ace without them.
    find(panel + "/Inner/Input")->getComponent<engine::InputField>()->typeText("  <b>Ace</b>  ");
    tap(panel + "/Inner/Save");
    EXPECT_FALSE(active(panel));
    EXPECT_EQ(prefs().getString("UserNickName"), "<b>Ace</b>");
    EXPECT_EQ(textAt("Canvas/Badge/Nickname"), "<b>Ace</b>");
    EXPECT_FALSE(find("Canvas/Badge/Nickname")->getComponent<engine::Text>()->supportRichText);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 300.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("coins"), 100.0f);
    // Kept for the comparison after the second save; -1 stands for a missing key.
    const int firstId = prefs().getInt("your_id", -1);

    // Opened again from the badge, a second save keeps the balances.
    prefs().setFloat("gold", 12.0f);
    find(panel)->setActive(true);
    step();
    find(panel + "/Inner/Input")->getComponent<engine::InputField>()->typeText("Ace2");
    tap(panel + "/Inner/Save");
    EXPECT_EQ(prefs().getString("UserNickName"), "Ace2");
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 12.0f);
    EXPECT_NE(prefs().getInt("your_id", -1), firstId) << "a new id at every save (one in 10^8 to collide)";
    expectNoErrors();
}

TEST_F(MenuPrefabsTest, TheHundredthTapStoresTheComingItemAndTheCountdownStartsAgain)
{
    // Two taps short of the hundred, with no item chosen yet, so the first tap has to choose one
    // and the second hands it out.
    prefs().setInt("clicked_in_circle", 98);
    load("test_menu_upgrades");
    const std::string clicker = "Canvas/Upgrades/Clicker/";
    tap(clicker + "TapButton");
    EXPECT_EQ(textAt(clicker + "Countdown"), "Random item after 1 clicks");
    // Copied now because the next tap clears the preference, and the name is needed to recognise
    // the stored item.
    const std::string gun = prefs().getString("nameOfGunGivingInClicks", "");
    ASSERT_FALSE(gun.empty()) << "the coming item is chosen at the first tap";
    engine::Image* coming = find(clicker + "ComingItem")->getComponent<engine::Image>();
    // The picture brightens as the countdown runs down: nearly white with one tap left, black at
    // the start of a round.
    EXPECT_GT(coming->color.r, 0.5f) << "one tap left: the chosen item, nearly white";

    tap(clicker + "TapButton");
    EXPECT_EQ(textAt(clicker + "Countdown"), "Random item after 100 clicks");
    // The default of -1 tells a counter stored as 0 from a missing one.
    EXPECT_EQ(prefs().getInt("clicked_in_circle", -1), 0);
    EXPECT_EQ(prefs().getString("nameOfGunGivingInClicks", "x"), "") << "the next tap chooses a new item";
    // The item goes to the inventory save file. No key list at all is treated as empty, so the
    // size check below reports it.
    std::vector<std::string> keys =
        handover::MainMenuRecyclerGrid::getDatabase().GetKeys().value_or(std::vector<std::string>{});
    ASSERT_EQ(keys.size(), 1u);
    // The key has something in front of the item's name, so only its end is compared.
    EXPECT_TRUE(keys[0].ends_with(gun)) << keys[0];
    EXPECT_FLOAT_EQ(coming->color.r, 0.0f) << "a dark silhouette again";
    expectNoErrors();
}
