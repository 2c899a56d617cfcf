/*
 * Presses the on/off pair and its confirmation panel and checks what reaches the "IncreasedOdds"
 * and "gold" preferences. A click on the usable half opens the panel, and then confirm carries the
 * switch out while disgard leaves the mode as it was. Switching off also liquidates the stored
 * inventory, so a write fault there has to leave mode, gold and items unchanged. The database, the
 * preferences and the error text are process-wide, so the fixture resets them both before and
 * after a test.
 */
#include "support/ScreensTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/OddsButtonsSwitcher.h"
#include "inventory/screens/OddsImprovePanelController.h"
#include "items/InventoryItem.h"
#include "items/SaveKeys.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <memory>

using Orlindel::Tallybook::SaveFile;

// The on/off pair and its confirmation panel over an inventory in memory
// behind a fault-injecting file layer.
class OddsPanelTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryScreens::registerComponents(engine::ComponentRegistry::instance());
        files_->addDirectory("/data");
        // The database writes through faults_, which wraps files_. A fault planned on faults_
        // therefore hits the database, while files_ can still be read directly to see what was
        // really stored.
        handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", "/data", faults_);
        engine::Preferences::instance().close();
        handover::ErrorCheck::errorText.clear();

        engine::GameObject* pair = element("Pair");
        on_ = element("on", pair)->addComponent<engine::Button>();
        on_->gameObject().addComponent<engine::Image>();
        off_ = element("off", pair)->addComponent<engine::Button>();
        off_->gameObject().addComponent<engine::Image>();
        panel_ = element("Panel");
        // The panel is inactive while its controller is added and wired, so it first becomes
        // active with the references below in place. It also lets openThroughThePair prove that
        // the click opened it.
        panel_->setActive(false);
        switcher_ = pair->addComponent<OddsButtonsSwitcher>();
        switcher_->on = on_;
        switcher_->off = off_;
        switcher_->OddsImprovePanel = panel_;
        controller_ = panel_->addComponent<OddsImprovePanelController>();
        confirm_ = element("confirm", panel_)->addComponent<engine::Button>();
        disgard_ = element("disgard", panel_)->addComponent<engine::Button>();
        gold_ = element("gold", panel_)->addComponent<engine::Text>();
        controller_->confirm = confirm_;
        controller_->disgard = disgard_;
        controller_->goldReceivingCount = gold_;
        controller_->activationPanel = element("activationPanel", panel_);
        controller_->deactivationPanel = element("deactivationPanel", panel_);
        controller_->oddsButtonsSwitcher = switcher_;
    }
    void TearDown() override
    {
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Preferences::instance().close();
        handover::ErrorCheck::errorText.clear();
        ScreensTest::TearDown();
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    // The usable half is dimmed: no picture on purpose and a plain black at
    // 75/255, still drawn.
    static void expectDimmed(engine::Button* button)
    {
        const engine::Image* image = button->gameObject().getComponent<engine::Image>();
        EXPECT_EQ(image->sprite(), nullptr);
        EXPECT_FALSE(image->pictureMissing()) << "a dimmed half must still be drawn";
        EXPECT_FLOAT_EQ(image->color.r, 0.0f);
        EXPECT_FLOAT_EQ(image->color.a, 75.0f / 255.0f);
    }
    // The first step lets the pair take up preferences the test has just set, so the right half is
    // usable when clicked. A failed ASSERT_TRUE leaves this helper but not the calling test.
    void openThroughThePair(engine::Button* button)
    {
        step();
        button->click();
        step();
        ASSERT_TRUE(panel_->activeSelf());
    }

    std::shared_ptr<Treewright::MemoryFileSystem> files_ = std::make_shared<Treewright::MemoryFileSystem>();
    // Built from files_, so it must stay declared after it: members are initialised in declaration
    // order.
    std::shared_ptr<Treewright::FaultFileSystem> faults_ = std::make_shared<Treewright::FaultFileSystem>(files_);
    engine::Button* on_ = nullptr;
    engine::Button* off_ = nullptr;
    engine::Button* confirm_ = nullptr;
    engine::Button* disgard_ = nullptr;
    engine::Text* gold_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    OddsButtonsSwitcher* switcher_ = nullptr;
    OddsImprovePanelController* controller_ = nullptr;
};

// Traces one full cycle from 200 gold: switching on keeps 200, closing the second panel keeps 200,
// and confirming the switch off leaves 100.
TEST_F(OddsPanelTest, SwitchingOnIsFreeAndSwitchingOffKeepsHalfTheGold)
{
    prefs().setFloat("gold", 200.0f);
    step();
    EXPECT_TRUE(on_->interactable);
    EXPECT_FALSE(off_->interactable) << "the current state is highlighted";
    expectDimmed(on_);

    openThroughThePair(on_);
    EXPECT_TRUE(controller_->activationPanel->activeSelf());
    EXPECT_FALSE(controller_->deactivationPanel->activeSelf());
    confirm_->click();
    EXPECT_EQ(prefs().getInt("IncreasedOdds", 0), 1);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold", 0.0f), 200.0f);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(on_->interactable);
    EXPECT_TRUE(off_->interactable);
    expectDimmed(off_);

    openThroughThePair(off_);
    EXPECT_TRUE(controller_->deactivationPanel->activeSelf());
    // Half of 200, shown before anything is paid. The same 100 is the balance once the switch is
    // confirmed below.
    EXPECT_EQ(gold_->text, "100");
    disgard_->click();
    EXPECT_EQ(prefs().getInt("IncreasedOdds", 0), 1) << "closing changes nothing";

    // The panel has to be opened again, because disgard ended the previous opening without
    // switching.
    openThroughThePair(off_);
    confirm_->click();
    EXPECT_EQ(prefs().getInt("IncreasedOdds", 0), 0);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold", 0.0f), 100.0f);
    EXPECT_TRUE(on_->interactable);
}

TEST_F(OddsPanelTest, AFailedLiquidationKeepsTheModeAndShowsTheError)
{
    prefs().setInt("IncreasedOdds", 1);
    prefs().setFloat("gold", 40.0f);
    InventoryItem weapon;
    weapon.isitgun = true;
    weapon.gun_name = "akr";
    weapon.time = 4;
    // The key is the item's time followed by its gun name, so time 4 and "akr" give the "4akr"
    // looked up at the end.
    handover::MainMenuRecyclerGrid::database->Set(SaveKeys::forItem(weapon), weapon);
    openThroughThePair(off_);
    // Planned after the weapon is stored and the panel is open, so the fault meets the writes that
    // confirm causes and not the preparation.
    faults_->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    confirm_->click();
    faults_->plan().heal();
    EXPECT_EQ(prefs().getInt("IncreasedOdds", 0), 1);
    // A completed switch would have left 20, half of 40.
    EXPECT_FLOAT_EQ(prefs().getFloat("gold", 0.0f), 40.0f);
    EXPECT_FALSE(handover::ErrorCheck::errorText.empty());
    // The first database is released before the same file is opened again. Reading it through
    // files_ shows what the storage holds, not what the old object kept in memory.
    handover::MainMenuRecyclerGrid::database.reset();
    SaveFile reopened("inventory", "/data", files_);
    EXPECT_TRUE(reopened.HasKey("4akr")) << "the item stays stored";
    reopened.Close();
}
