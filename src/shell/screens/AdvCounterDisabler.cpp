/*
 * A click on the button lowers the shared flag AdvertController::canCountActions, and a delayed
 * ActivateCounter raises it again. The 0.2 s window outlasts the 0.1 s that AdvertController waits
 * before counting a tap.
 */
#include "shell/screens/AdvCounterDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "shell/screens/AdvertController.h"

void AdvCounterDisabler::describe(engine::ComponentType::Builder<AdvCounterDisabler>& type)
{
    type.method("DisableAdvertCounter", &AdvCounterDisabler::DisableAdvertCounter).method("ActivateCounter", &AdvCounterDisabler::ActivateCounter);
}

void AdvCounterDisabler::onEnable()
{
    // The listener outlives a disable, so it is added once; without a button, bound_ stays false
    // and the next enable looks again.
    if (bound_)
        return;
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        auto self = handleAs<AdvCounterDisabler>();
        button->onClick.addListener([self] {
            if (AdvCounterDisabler* disabler = self.get())
                disabler->DisableAdvertCounter();
        });
        bound_ = true;
    }
}

void AdvCounterDisabler::DisableAdvertCounter()
{
    AdvertController::canCountActions = false;
    disabling_ = true;
    engine::Log::info("Deactivated");
    invoke("ActivateCounter", 0.2f, [this] { ActivateCounter(); });
}

void AdvCounterDisabler::ActivateCounter()
{
    AdvertController::canCountActions = true;
    disabling_ = false;
}

void AdvCounterDisabler::onDisable()
{
    // The flag is static: cancelling the delayed call without raising it here would stop tap
    // counting everywhere.
    if (disabling_) {
        cancelInvoke("ActivateCounter");
        ActivateCounter();
    }
}

void AdvCounterDisabler::onDestroy() { onDisable(); }
