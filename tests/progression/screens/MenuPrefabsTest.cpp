#include "support/GameRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"

#include <gtest/gtest.h>

#include <string>

// The menu's progression prefabs in their test scenes, as the game loads
// them, driven by taps through the hit test.
class MenuPrefabsTest : public ::testing::Test {
protected:
    ~MenuPrefabsTest() override
    {
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
    }
    void load(const std::string& name)
    {
        ASSERT_TRUE(engine::SceneManager::loadScene(name));
        step(3);
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            rig.engine().step(0.1f);
    }
    void tap(const std::string& path)
    {
        ASSERT_TRUE(engine::EventSystem::click(path)) << path;
        step(2);
    }
    engine::GameObject* find(const std::string& path)
    {
        engine::GameObject* object = engine::SceneManager::activeScene()->find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    std::string textAt(const std::string& path)
    {
        engine::GameObject* object = find(path);
        auto* text = object ? object->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    bool active(const std::string& path)
    {
        engine::GameObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    void expectNoErrors()
    {
        for (const std::string& line : log.lines(engine::LogLevel::Error))
            ADD_FAILURE() << line;
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }

    engine::LogCapture log;
    GameRig rig;
};

TEST_F(MenuPrefabsTest, ThePlayLayoutShowsTheRankAndPicksTheSideAndTheMap)
{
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
    EXPECT_EQ(animator->history().back(), "SidesTextAnim");

    tap(play + "Maps/Map3");
    EXPECT_EQ(prefs().getInt("selectedMap"), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(active(play + "Maps/Map" + std::to_string(i) + "/Blacker"), i != 3) << "map " << i;
    expectNoErrors();
}

TEST_F(MenuPrefabsTest, TheUpgradesLayoutSellsACardAndTheClickerPaysATap)
{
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
    EXPECT_EQ(textAt(coins + "Right/PriceTEXT"), "1250");
    EXPECT_EQ(textAt(coins + "Center/LvlTEXT"), "LVL 1/5");

    // Short of gold: the error popup, no level, and the panel closes.
    tap(upgrades + "Cards/Upgrade_a");
    EXPECT_EQ(textAt(upgrades + "UpgradePanel/Inner/AutoText"), "AUTO");
    EXPECT_FALSE(active(upgrades + "UpgradePanel/Inner/Picture"));
    tap(upgrades + "UpgradePanel/Inner/Buy");
    EXPECT_EQ(prefs().getInt("upgradeTypea"), 0);
    EXPECT_TRUE(active("Canvas/ErrorPopup/Container"));
    EXPECT_FALSE(active(upgrades + "UpgradePanel"));

    // A tap at the new coin level.
    tap(upgrades + "Clicker/TapButton");
    EXPECT_FLOAT_EQ(prefs().getFloat("coins"), 0.6f);
    EXPECT_EQ(textAt(upgrades + "Clicker/Balance/Coins"), "0.60");
    EXPECT_EQ(textAt(upgrades + "Clicker/Countdown"), "Random item after 99 clicks");
    EXPECT_EQ(textAt(upgrades + "Clicker/TotalClicks"), "Total clicks: 1");
    EXPECT_FLOAT_EQ(find(upgrades + "Clicker/Bar")->getComponent<engine::Slider>()->value(), 1.0f);
    expectNoErrors();
}
