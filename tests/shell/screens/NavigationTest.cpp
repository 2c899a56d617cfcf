/*
 * Builds a main menu in code and checks which layout its controller shows, how it tints the
 * buttons, and what it counts and sounds on each selection. makeMenu fills the controller's
 * fields, a step lets it start, and the tests then click buttons or raise static flags and read
 * the result through shown and tintAlpha. The handover flags are static and outlive a scene, so
 * set-up and tear-down both lower them. The "NormalActions" preference serves as evidence
 * throughout: it rises with each selection, so an unchanged value shows that none took place.
 */
#include "ShellTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/Review.h"
#include "handover/SideSelector.h"
#include "items/ui/SystemSounds.h"
#include "shell/screens/MainMenuButtonsController.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class NavigationTest : public ShellTest {
protected:
    // The flags are lowered before a test builds its menu, because the controller reads them when
    // it starts and a flag left up would change the opening layout.
    void SetUp() override
    {
        ShellTest::SetUp();
        handover::MainMenuButtonsController::inventory = false;
        handover::MainMenuButtonsController::shop = false;
        handover::SideSelector::refresh = false;
        handover::Review::openfromInventory = false;
    }
    void TearDown() override
    {
        handover::MainMenuButtonsController::inventory = false;
        handover::MainMenuButtonsController::shop = false;
        handover::SideSelector::refresh = false;
        handover::Review::openfromInventory = false;
        ShellTest::TearDown();
    }

    // The new object hangs under root_, so root_ has to be set before the first call; makeMenu
    // does that.
    engine::ObjectHandle button(const std::string& name)
    {
        engine::GameObject* object = element(name, root_);
        // The buttons carry a picture, which the tint takes away.
        object->addComponent<engine::Image>()->setSprite(
            std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>(4, 4)));
        object->addComponent<engine::Button>();
        return engine::ObjectHandle(object);
    }

    // A left menu with its eight buttons, six layouts and the craft panel;
    // the controller starts on the next frame.
    MainMenuButtonsController& makeMenu()
    {
        engine::GameObject* sounds = engine::GameObject::create("Sounds");
        sounds->addComponent<engine::AudioSource>();
        sounds->addComponent<SystemSounds>();
        // This comes ahead of the button and element calls below, which use root_ as their parent.
        root_ = element("menu");
        // The component is added while its fields are still empty. That works because it starts
        // with the next frame, so a test has to call step() after makeMenu and before it clicks
        // anything.
        menu_ = root_->addComponent<MainMenuButtonsController>();
        menu_->playbut = button("play");
        menu_->profilebut = button("profile");
        menu_->gunbut = button("gun");
        menu_->settingsbut = button("settings");
        menu_->bonusbut = button("bonus");
        menu_->mainMenuActions = button("actions");
        menu_->upgradeButton = button("upgrade");
        menu_->leaderBoardButton = button("leaders");
        menu_->playMainLayout = engine::ObjectHandle(element("PlayLayout", root_));
        menu_->inventoryMainLayout = engine::ObjectHandle(element("InventoryLayout", root_));
        menu_->settingsMainLayout = engine::ObjectHandle(element("SettingsLayout", root_));
        menu_->bonusesMainLayout = engine::ObjectHandle(element("ProfileLayout", root_));
        menu_->upgradePanel = engine::ObjectHandle(element("UpgradesLayout", root_));
        menu_->leaderBoardPanel = engine::ObjectHandle(element("LeaderboardsLayout", root_));
        menu_->craftPanel = engine::ObjectHandle(element("Craft", root_));
        return *menu_;
    }

    // The names of the active layouts.
    std::vector<std::string> shown() const
    {
        // Names come out in the fixed order of the list below. Comparing the result with a
        // one-name vector therefore checks two things at once: the wanted layout is active and the
        // other five are not. The craft panel is not in the list and is checked separately.
        std::vector<std::string> names;
        for (const engine::ObjectHandle* layout :
             {&menu_->playMainLayout, &menu_->inventoryMainLayout, &menu_->settingsMainLayout,
              &menu_->bonusesMainLayout, &menu_->upgradePanel, &menu_->leaderBoardPanel})
            if (layout->get()->activeSelf())
                names.push_back(layout->get()->name());
        return names;
    }

    static float tintAlpha(const engine::ObjectHandle& object)
    {
        return object.get()->getComponent<engine::Image>()->color.a;
    }

    engine::GameObject* root_ = nullptr;
    MainMenuButtonsController* menu_ = nullptr;
};

TEST_F(NavigationTest, MenuStartOpensTheLayoutTheFlagsAskFor)
{
    // The first two fields are the flags before the start, the last two what remains of them
    // afterwards.
    struct Case {
        bool inventory, shop;
        const char* layout;
        bool inventoryAfter, shopAfter;
    };
    // A raised shop alone survives for the inventory tab bar, which opens the
    // shop tab and clears both.
    const Case cases[] = {
        {false, false, "PlayLayout", false, false},
        {false, true, "InventoryLayout", false, true},
        {true, false, "InventoryLayout", false, false},
        {true, true, "InventoryLayout", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("inventory ") + (c.inventory ? "up" : "down") + ", shop " + (c.shop ? "up" : "down"));
        // Each row gets a fresh scene by closing the current one and opening another. The pairs
        // still match: the first TearDown answers the framework's own SetUp, and the last SetUp is
        // answered by the framework's TearDown.
        TearDown();
        SetUp();
        // The flags go up after SetUp, which lowers them, and before the step in which the
        // controller starts and reads them.
        handover::MainMenuButtonsController::inventory = c.inventory;
        handover::MainMenuButtonsController::shop = c.shop;
        // Raised in every row to show that the start drops it. Followed, it would open
        // ProfileLayout, as it does for a running menu in the last test.
        MainMenuButtonsController::changeforbonus = true;
        makeMenu();
        step();
        EXPECT_EQ(shown(), std::vector<std::string>{c.layout});
        EXPECT_EQ(handover::MainMenuButtonsController::inventory, c.inventoryAfter);
        EXPECT_EQ(handover::MainMenuButtonsController::shop, c.shopAfter);
        EXPECT_FALSE(MainMenuButtonsController::changeforbonus) << "cleared at start, never followed";
        // A value of 1 in each row means that the start makes exactly one selection and that the
        // counter began the row at zero.
        EXPECT_EQ(pref("NormalActions"), 1) << "the automatic selection counts too";
        // Only the first row opens PlayLayout, so refresh is expected up there and down in the
        // other three.
        EXPECT_EQ(handover::SideSelector::refresh, std::string(c.layout) == "PlayLayout");
        EXPECT_TRUE(audio_->played().empty()) << "the start-up selection is silent";
    }
}

TEST_F(NavigationTest, EachButtonShowsItsLayoutTintsItselfAndCountsOnce)
{
    makeMenu();
    step();
    // Pointers to members let a row name the clicked button and the one that looks selected
    // separately. They differ for mainMenuActions, which opens the profile layout and marks
    // profilebut.
    struct Case {
        engine::ObjectHandle MainMenuButtonsController::*clicked;
        engine::ObjectHandle MainMenuButtonsController::*looksSelected;
        const char* layout;
    };
    // playbut comes last because PlayLayout is already open after the start; by then another
    // layout is showing and the click has a visible effect.
    const Case cases[] = {
        {&MainMenuButtonsController::gunbut, &MainMenuButtonsController::gunbut, "InventoryLayout"},
        {&MainMenuButtonsController::profilebut, &MainMenuButtonsController::profilebut, "ProfileLayout"},
        {&MainMenuButtonsController::mainMenuActions, &MainMenuButtonsController::profilebut, "ProfileLayout"},
        {&MainMenuButtonsController::settingsbut, &MainMenuButtonsController::settingsbut, "SettingsLayout"},
        {&MainMenuButtonsController::upgradeButton, &MainMenuButtonsController::upgradeButton, "UpgradesLayout"},
        {&MainMenuButtonsController::leaderBoardButton, &MainMenuButtonsController::leaderBoardButton,
         "LeaderboardsLayout"},
        {&MainMenuButtonsController::playbut, &MainMenuButtonsController::playbut, "PlayLayout"},
    };
    // Read after the start, so the automatic selection is already in it. Seven rows then raise it
    // by seven.
    int actions = pref("NormalActions");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Both values are put in the state opposite to the expected one: refresh was raised when
        // the start opened PlayLayout, and the craft panel has to be open for its closing to be
        // seen.
        handover::SideSelector::refresh = false;
        menu_->craftPanel.get()->setActive(true);
        (menu_->*c.clicked).get()->getComponent<engine::Button>()->click();
        EXPECT_EQ(shown(), std::vector<std::string>{c.layout});
        EXPECT_EQ(pref("NormalActions"), ++actions);
        EXPECT_FALSE(menu_->craftPanel.get()->activeSelf());
        EXPECT_EQ(handover::SideSelector::refresh, c.clicked == &MainMenuButtonsController::playbut);
        for (auto member : {&MainMenuButtonsController::playbut, &MainMenuButtonsController::profilebut,
                            &MainMenuButtonsController::gunbut, &MainMenuButtonsController::settingsbut,
                            &MainMenuButtonsController::upgradeButton, &MainMenuButtonsController::leaderBoardButton})
        {
            // The selected button is the fainter one: its alpha is 100/255, about 0.39, against
            // 200/255, about 0.78, for the other five.
            EXPECT_FLOAT_EQ(tintAlpha(menu_->*member), member == c.looksSelected ? 100.0f / 255 : 200.0f / 255);
            EXPECT_FALSE((menu_->*member).get()->getComponent<engine::Image>()->pictureMissing())
                << "a tinted button draws its plain colour";
        }
    }
    // One sound for each of the seven clicks and none from the start, which is silent.
    EXPECT_EQ(audio_->played(), std::vector<std::string>(std::size(cases), "menuClick"));

    // With the preference at 1 the list of sounds stays at seven entries while the counter still
    // moves on by one.
    engine::Preferences::instance().setInt("sound", 1);
    menu_->gunbut.get()->getComponent<engine::Button>()->click();
    EXPECT_EQ(audio_->played().size(), std::size(cases)) << "the click sounds only while \"sound\" is 0";
    EXPECT_EQ(pref("NormalActions"), actions + 1) << "a silent click still counts";
}

TEST_F(NavigationTest, OutsideTheTableNothingShowsAndTheBonusButtonIsNotBound)
{
    makeMenu();
    step();
    const int actions = pref("NormalActions");
    menu_->bonusbut.get()->getComponent<engine::Button>()->click();
    EXPECT_EQ(shown(), std::vector<std::string>{"PlayLayout"}) << "the bonus button has no click binding";
    EXPECT_EQ(pref("NormalActions"), actions);

    // The method picks the layout by the handle it is given, so it can be called directly for a
    // button whose click does nothing.
    menu_->hideallPanelsandShowNeed(menu_->bonusbut, true);
    EXPECT_EQ(shown(), std::vector<std::string>{"ProfileLayout"}) << "passed in, it still shows the profile layout";
    // The craft panel's handle matches no layout. The hiding still happens, which leaves all six
    // inactive.
    menu_->hideallPanelsandShowNeed(menu_->craftPanel, false);
    EXPECT_TRUE(shown().empty());
}

TEST_F(NavigationTest, AReturnFromTheInspectionReopensTheInventoryOnce)
{
    makeMenu();
    step();
    // The running controller looks at this flag in its frame, so a single step both opens the
    // inventory and lowers the flag.
    handover::Review::openfromInventory = true;
    step();
    EXPECT_EQ(shown(), std::vector<std::string>{"InventoryLayout"});
    EXPECT_FALSE(handover::Review::openfromInventory);
    const int actions = pref("NormalActions");
    // A repeated selection of the same layout would not show in shown(), but it would raise the
    // counter, so three quiet frames prove that the flag was used once.
    step(3);
    EXPECT_EQ(pref("NormalActions"), actions);

    // Raised after the start, this flag is followed and then cleared, unlike one that is already
    // up when the controller starts.
    MainMenuButtonsController::changeforbonus = true;
    step();
    EXPECT_EQ(shown(), std::vector<std::string>{"ProfileLayout"});
    EXPECT_FALSE(MainMenuButtonsController::changeforbonus);
}

} // namespace
