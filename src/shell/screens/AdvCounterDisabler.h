#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// On a button whose taps must not count for the ad controller: a click
// lowers AdvertController::canCountActions for 0.2 s. The flag is raised
// again when the component is disabled or destroyed within that time.
class AdvCounterDisabler : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<AdvCounterDisabler>& type);

    void DisableAdvertCounter();
    void ActivateCounter();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool bound_ = false;
    bool disabling_ = false;
};
