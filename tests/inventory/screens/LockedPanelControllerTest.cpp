/*
 * Checks that the closer buttons of a panel end up with one job, hiding it, whatever listeners
 * they carried before. The fixture builds an inactive panel with two buttons and a controller, and
 * the test then shows the panel, steps and clicks each button in turn.
 */
#include "support/ScreensTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/LockedPanelController.h"

class LockedPanelControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryScreens::registerComponents(engine::ComponentRegistry::instance());
        panel_ = element("LockedPanel");
        first_ = element("Close", panel_)->addComponent<engine::Button>();
        second_ = element("Ok", panel_)->addComponent<engine::Button>();
        panel_->setActive(false);
        // Added while the panel is still inactive, so allClosers is filled before the test first
        // activates the panel.
        auto* controller = panel_->addComponent<LockedPanelController>();
        // An empty entry in the list must not stop the others from binding.
        controller->allClosers = {first_, nullptr, second_};
    }

    engine::GameObject* panel_ = nullptr;
    engine::Button* first_ = nullptr;
    engine::Button* second_ = nullptr;
};

TEST_F(LockedPanelControllerTest, EveryCloserClosesThePanelWithItsOldListenersReplaced)
{
    int oldListenerCalls = 0;
    // Added before the panel is first shown, so a final count of zero proves the binding dropped
    // this listener.
    first_->onClick.addListener([&] { ++oldListenerCalls; });

    for (engine::Button* closer : {first_, second_}) {
        // Shown twice: the bindings are replaced, not added to.
        panel_->setActive(true);
        panel_->setActive(false);
        panel_->setActive(true);
        step();
        closer->click();
        EXPECT_FALSE(panel_->activeSelf()) << closer->gameObject().name();
    }
    EXPECT_EQ(oldListenerCalls, 0);
}
