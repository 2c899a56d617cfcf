#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Routine.h"

// On a button whose taps must not count for the ad controller: a click
// raises isFastClickingOn for 0.5 s. The block also ends when the component
// is disabled or destroyed, so a hidden button never blocks every later tap.
class FastClickingBlocking : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<FastClickingBlocking>& type);

    static inline bool isFastClickingOn = false;

    // Starts (or restarts) the 0.5 s block.
    void HandleButtonClick();

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Routine release();
    void endBlock();

    engine::RoutineId clickCoroutine = 0;
};
