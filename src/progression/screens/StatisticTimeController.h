#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// Shows the total play time in its own object's text 0.1 s after the object
// is shown (saving the run's time first, see GameTimeTracker).
class StatisticTimeController : public engine::Component {
public:
    static constexpr float kDelay = 0.1f;

    static void describe(engine::ComponentType::Builder<StatisticTimeController>& type);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void show();
};
