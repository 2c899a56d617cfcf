/*
 * Shows one of two panel-and-title pairs depending on IncreasedOdds::isOn() and carries out the
 * switch when confirmed. checkWhatTypeOfPanelShow() runs at start and at each enable, so a
 * reopened panel follows the current mode. Confirm and both closers end in closePanel(), which
 * also brings the on/off buttons up to date.
 */
#include "inventory/screens/OddsImprovePanelController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "inventory/IncreasedOdds.h"
#include "inventory/screens/OddsButtonsSwitcher.h"
#include "items/PriceText.h"

namespace {

void show(const engine::ObjectHandle& object, bool visible)
{
    if (engine::GameObject* target = object.get())
        target->setActive(visible);
}

} // namespace

void OddsImprovePanelController::describe(engine::ComponentType::Builder<OddsImprovePanelController>& type)
{
    type.field("confirm", &OddsImprovePanelController::confirm);
    type.field("disgard", &OddsImprovePanelController::disgard);
    type.field("backgroundCloser", &OddsImprovePanelController::backgroundCloser);
    type.field("goldReceivingCount", &OddsImprovePanelController::goldReceivingCount);
    type.field("activationTitle", &OddsImprovePanelController::activationTitle);
    type.field("deactivationTitle", &OddsImprovePanelController::deactivationTitle);
    type.field("activationPanel", &OddsImprovePanelController::activationPanel);
    type.field("deactivationPanel", &OddsImprovePanelController::deactivationPanel);
    type.field("oddsButtonsSwitcher", &OddsImprovePanelController::oddsButtonsSwitcher);
    type.method("confirmOddsChanging", &OddsImprovePanelController::confirmOddsChanging);
    type.method("closePanel", &OddsImprovePanelController::closePanel);
}

void OddsImprovePanelController::start()
{
    checkWhatTypeOfPanelShow();
    // The listeners reach the panel through a handle and do nothing when it gives null.
    engine::Handle<OddsImprovePanelController> self(this);
    if (confirm)
        confirm->onClick.addListener([self] {
            if (OddsImprovePanelController* panel = self.get())
                panel->confirmOddsChanging();
        });
    for (engine::Button* closer : {disgard.get(), backgroundCloser.get()}) {
        if (closer)
            closer->onClick.addListener([self] {
                if (OddsImprovePanelController* panel = self.get())
                    panel->closePanel();
            });
    }
}

void OddsImprovePanelController::onEnable() { checkWhatTypeOfPanelShow(); }

void OddsImprovePanelController::checkWhatTypeOfPanelShow()
{
    // The mode is read once, so the four objects agree: the activation pair is visible exactly
    // when the deactivation pair is hidden.
    const bool isOn = IncreasedOdds::isOn();
    show(activationPanel, !isOn);
    show(activationTitle, !isOn);
    show(deactivationPanel, isOn);
    show(deactivationTitle, isOn);
    if (engine::Text* gold = goldReceivingCount.get()) {
        gold->gameObject().setActive(isOn);
        // The amount shown is half of the inventory price: 300 is passed on as 150. The text is
        // filled in even while its object is hidden because the mode is off.
        gold->text = PriceText::shortest(getPriceOfInventory() * 0.5f);
    }
}

float OddsImprovePanelController::getPriceOfInventory()
{
    return IncreasedOdds::priceOfInventory(handover::MainMenuRecyclerGrid::getDatabase());
}

void OddsImprovePanelController::confirmOddsChanging()
{
    // The current mode decides the direction, so the same button serves both panels. Only
    // switching off reports a result here; false puts "0" into the shared error text. The panel
    // closes in either case.
    if (!IncreasedOdds::isOn())
        IncreasedOdds::switchOn();
    else if (!IncreasedOdds::switchOff(handover::MainMenuRecyclerGrid::getDatabase()))
        handover::ErrorCheck::errorText = "0";
    closePanel();
}

void OddsImprovePanelController::closePanel()
{
    // Hiding comes before the refresh, and the refresh reads the mode again, so after a failed
    // switch-off the pair shows whatever mode is really in force. A cancel takes the same path and
    // repaints the unchanged state.
    gameObject().setActive(false);
    if (OddsButtonsSwitcher* pair = oddsButtonsSwitcher.get())
        pair->checkSelectedButton();
}
