#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

class GoldForJob;

// The two bonus tasks' actions, bound in the scene: open the store page or
// the channel, and pay the task's one-time gold bonus while `gold` is shown
// and the task's done mark is empty.
class RateApp : public engine::Component {
public:
    static constexpr float kRateBonus = 1500.0f;
    static constexpr float kChannelBonus = 1000.0f;

    engine::ObjectHandle gold;
    engine::Handle<GoldForJob> temp;

    static void describe(engine::ComponentType::Builder<RateApp>& type);

    // Opens the store page; the bonus of the task "canshowplaybonus".
    void rateApp();
    // Opens the channel; the bonus of the task "canshowtgbonus".
    void openTGChangel();

private:
    void pay(const char* field, float bonus);
};
