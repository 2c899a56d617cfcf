/*
 * Plays through the real main menu scene by tapping objects by path and checking which layouts,
 * panels and markers are active. Each test loads the scene with loadMenu(), taps, and steps short
 * frames so that it can look at a tab slide while it is still under way. The flags for the tab to
 * open and for a running slide are static and outlive a scene, so the fixture resets them around
 * each test and two tests check how a fresh menu deals with them.
 */
#include "ShellTest.h"

#include "app/registration/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/MenuController.h"

#include <string>

namespace {

// The game's main menu with every component type of the game: the left
// menu, the top bar and the inventory's tab bar sliding through the menu
// controller.
class MenuSceneTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The scene names the game's own components, so their types must be registered before
        // loadMenu() builds it.
        app::Registration::registerComponents(engine::ComponentRegistry::instance());
        resetStatics();
    }
    void TearDown() override
    {
        resetStatics();
        // The grid's database is static and would carry one test's inventory into the next.
        handover::MainMenuRecyclerGrid::database.reset();
        ShellTest::TearDown();
    }
    static void resetStatics()
    {
        handover::MainMenuButtonsController::inventory = handover::MainMenuButtonsController::shop = false;
        handover::MenuController::isSwitching = false;
    }
    void loadMenu()
    {
        // A registered player: the nickname panel stays closed.
        engine::Preferences::instance().setString("UserNickName", "Tester");
        engine::SceneManager::loadScene("SampleScene");
        step(2);
        // An ASSERT leaves only this helper, not the test that called it; the same goes for tap().
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
    }
    engine::GameObject* find(const std::string& path)
    {
        return engine::SceneManager::activeScene()->find(path);
    }
    // An object that is not in the scene counts as not active, so a path has to be right for a
    // false answer to mean anything.
    bool active(const std::string& path)
    {
        engine::GameObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    void tap(const std::string& path)
    {
        ASSERT_TRUE(engine::EventSystem::click(path)) << path;
        // The frame is short enough for a tab slide to be still running after the tap.
        step(1, 0.05f);
    }
    static constexpr const char* kTabs = "MainMenuCanvas/Layouts/InventoryLayout/";
};

TEST_F(MenuSceneTest, TheMenuOpensOnPlayAndTheLeftMenuAndTopBarWork)
{
    engine::Preferences::instance().setFloat("gold", 12.7f);
    loadMenu();
    EXPECT_TRUE(active("MainMenuCanvas/Layouts/PlayLayout"));
    EXPECT_FALSE(active("MainMenuCanvas/Layouts/InventoryLayout"));
    EXPECT_EQ(pref("NormalActions"), 1);
    // The float nearest to 12.7 lies slightly below it, at about 12.6999998. The top bar cuts
    // after two decimals and does not round, so it shows 12.69.
    EXPECT_EQ(find("MainMenuCanvas/TopBar/Gold/Text")->getComponent<engine::Text>()->text, "12.69");

    tap("MainMenuCanvas/LeftMenu/Inventory");
    EXPECT_TRUE(active(std::string(kTabs) + "InventoryPanel"));
    EXPECT_EQ(find("MainMenuCanvas/TopBar/Badge/Count")->getComponent<engine::Text>()->text, "3")
        << "the first-run gifts are unseen";
    // Opening the menu counted as the first action and the tap on Inventory as the second.
    EXPECT_EQ(pref("NormalActions"), 2);

    // The profile layout holds nothing that carries the menu out of its scene.
    tap("MainMenuCanvas/TopBar/Profile");
    EXPECT_TRUE(active("MainMenuCanvas/Layouts/ProfileLayout"));
    EXPECT_FALSE(active("MainMenuCanvas/Layouts/InventoryLayout"));
}

TEST_F(MenuSceneTest, BackFromTheShopsPreviewTheShopTabOpensAndTabsSlide)
{
    // Set before the load, because the menu reads the flag while it opens. It also clears it, so
    // that the next menu opens on Play again.
    handover::MainMenuButtonsController::shop = true;
    loadMenu();
    ASSERT_TRUE(active(std::string(kTabs) + "ShopPanel"));
    EXPECT_FALSE(active(std::string(kTabs) + "InventoryPanel"));
    EXPECT_TRUE(active(std::string(kTabs) + "TopTabs/Shop/Marker"));
    EXPECT_FALSE(handover::MainMenuButtonsController::shop);
    EXPECT_FALSE(handover::MainMenuButtonsController::inventory);

    // The inventory tab sits left of the shop: it enters from the left.
    engine::GameObject* inventory = find(std::string(kTabs) + "InventoryPanel");
    tap(std::string(kTabs) + "TopTabs/Inventory");
    EXPECT_TRUE(handover::MenuController::isSwitching);
    const float x = inventory->transform().localPosition().x;
    // After one frame the panel has left its starting place but is still well to the left of 0, so
    // the slide is caught halfway.
    EXPECT_LT(x, -100.0f) << "entering from the left";
    EXPECT_GT(x, -1080.0f);
    // The click itself reaches the button, so tap() succeeds; it is the running slide that makes
    // the menu ignore it.
    tap(std::string(kTabs) + "TopTabs/Market");
    EXPECT_FALSE(active(std::string(kTabs) + "MarketPanel")) << "a tap while sliding is ignored";
    // With one frame from each of the two taps this makes 0.25 s, enough for the slide to end.
    step(3, 0.05f);
    EXPECT_FALSE(handover::MenuController::isSwitching);
    EXPECT_FLOAT_EQ(inventory->transform().localPosition().x, 0.0f);
    EXPECT_FALSE(active(std::string(kTabs) + "ShopPanel"));
    EXPECT_TRUE(active(std::string(kTabs) + "TopTabs/Inventory/Marker"));

    tap(std::string(kTabs) + "TopTabs/Market");
    EXPECT_TRUE(active(std::string(kTabs) + "MarketPanel"));
}

TEST_F(MenuSceneTest, ALoadMidSlideLeavesTheNextMenuTakingTaps)
{
    loadMenu();
    tap("MainMenuCanvas/LeftMenu/Inventory");
    tap(std::string(kTabs) + "TopTabs/Shop");
    ASSERT_TRUE(handover::MenuController::isSwitching);
    // The scene is replaced while its slide is running, so the old controller never gets to end
    // it. If isSwitching stayed true, the new menu would ignore each tab tap.
    loadMenu();
    EXPECT_FALSE(handover::MenuController::isSwitching);
    tap("MainMenuCanvas/LeftMenu/Inventory");
    tap(std::string(kTabs) + "TopTabs/Shop");
    EXPECT_TRUE(active(std::string(kTabs) + "ShopPanel")) << "the new menu's tab bar takes the tap";
}

TEST_F(MenuSceneTest, EveryLeftMenuLabelFitsItsButtonInEveryLanguage)
{
    loadMenu();
    for (int language : {0, 1, 2}) {
        engine::Localization::setLanguage(language);
        // Gives the labels frames to take on the text of the new language before they are
        // measured.
        step(2);
        for (const char* button : {"Play", "Profile", "Inventory", "Upgrades", "Leaders", "Settings", "Bonus"}) {
            const std::string path = std::string("MainMenuCanvas/LeftMenu/") + button + "/Label";
            engine::GameObject* label = find(path);
            ASSERT_NE(label, nullptr) << path;
            auto* text = label->getComponent<engine::Text>();
            const float width = label->getComponent<engine::RectTransform>()->size().x;
            SCOPED_TRACE(path + " \"" + text->text + "\" in language " + std::to_string(language));
            // Without best fit the label would keep its full size, and measuring it at the
            // smallest one would prove nothing.
            ASSERT_TRUE(text->resizeTextForBestFit);
            // Best fit can only shrink the label to its smallest size: that one must fit.
            text->fontSize = text->resizeTextMinSize;
            EXPECT_LE(text->preferredWidth(), width);
        }
    }
    // The loop ends in language 2. Its own word on the button shows that the labels really changed
    // and that one text was not measured three times.
    EXPECT_EQ(find("MainMenuCanvas/LeftMenu/Settings/Label")->getComponent<engine::Text>()->text, "Налаштування");
}

} // namespace
