/*
 * Wires each closer button to hide this panel, and does it again on each activation so that
 * buttons assigned since the last one are picked up too.
 */
#include "inventory/screens/LockedPanelController.h"

#include "engine/core/GameObject.h"

void LockedPanelController::describe(engine::ComponentType::Builder<LockedPanelController>& type)
{
    type.field("allClosers", &LockedPanelController::allClosers);
    type.method("ClosePanel", &LockedPanelController::ClosePanel);
}

void LockedPanelController::onEnable()
{
    engine::Handle<LockedPanelController> self(this);
    for (const engine::Handle<engine::Button>& closer : allClosers) {
        engine::Button* button = closer.get();
        if (!button)
            continue;
        // The listener holds a handle, not a raw pointer, so a click after the panel is gone does
        // nothing.
        button->onClick.replaceListener([self] {
            if (LockedPanelController* panel = self.get())
                panel->ClosePanel();
        });
    }
}

void LockedPanelController::ClosePanel() { gameObject().setActive(false); }
