#include "progression/screens/ProgressionScreens.h"

#include "progression/GoldTracker.h"
#include "progression/screens/GameTimeTracker.h"

#include "handover/GoldTracker.h"

#include "engine/core/ComponentRegistry.h"

void ProgressionScreens::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<GameTimeTracker>("GameTimeTracker");
    handover::GoldTracker::SaveDailyRichedGold.fill([](float gold) { ::GoldTracker::SaveDailyRichedGold(gold); });
    handover::GoldTracker::TakeAwayDailyRichedGold.fill(
        [](float gold) { ::GoldTracker::TakeAwayDailyRichedGold(gold); });
    handover::GoldTracker::TakeAwayDailyRichedCoins.fill(
        [](float coins) { ::GoldTracker::TakeAwayDailyRichedCoins(coins); });
}
