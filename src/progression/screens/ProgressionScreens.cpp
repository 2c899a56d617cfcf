/*
 * Makes the offline progression components known to the registry and connects the hook slots that
 * other code calls through handover. The registrations pair a C++ type with a string name. The
 * slots hold lambdas that forward to the global GoldTracker and GameTimeTracker, so callers depend
 * on the handover headers and not on these classes. A slot has its forwarding function only after
 * registerComponents() has run, so that call must precede their use.
 */
#include "progression/screens/ProgressionScreens.h"

#include "progression/GoldTracker.h"
#include "progression/screens/CircleController.h"
#include "progression/screens/ClickingController.h"
#include "progression/screens/ExpensiveSkinsGeneratorController.h"
#include "progression/screens/GameTimeTracker.h"
#include "progression/screens/MainMenuStatistic.h"
#include "progression/screens/MapsSelector.h"
#include "progression/screens/PlayAgainController.h"
#include "progression/screens/PlayGeneration.h"
#include "progression/screens/Ranks.h"
#include "progression/screens/Register.h"
#include "progression/screens/SideSelector.h"
#include "progression/screens/SingleExpItemController.h"
#include "progression/screens/StatisticTextForming.h"
#include "progression/screens/StatisticTimeController.h"
#include "progression/screens/UpgradeController.h"

#include "handover/GameTimeTracker.h"
#include "handover/GoldTracker.h"

#include "engine/core/ComponentRegistry.h"

void ProgressionScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // GameTimeTracker is both a registered component and the target of a slot below, whereas
    // GoldTracker is reached through its slots alone.
    registry.add<GameTimeTracker>("GameTimeTracker");
    registry.add<ClickingController>("ClickingController");
    registry.add<UpgradeController>("UpgradeController");
    registry.add<PlayGeneration>("PlayGeneration");
    registry.add<SideSelector>("SideSelector");
    registry.add<MapsSelector>("MapsSelector");
    registry.add<ExpensiveSkinsGeneratorController>("ExpensiveSkinsGeneratorController");
    registry.add<SingleExpItemController>("SingleExpItemController");
    registry.add<PlayAgainController>("PlayAgainController");
    registry.add<Ranks>("Ranks");
    registry.add<Register>("Register");
    registry.add<MainMenuStatistic>("MainMenuStatistic");
    registry.add<StatisticTextForming>("StatisticTextForming");
    registry.add<CircleController>("CircleController");
    registry.add<StatisticTimeController>("StatisticTimeController");
    // The leading :: selects the global class that does the work, not the handover class of the
    // same name that owns the slot.
    handover::GoldTracker::SaveDailyRichedGold.fill([](float gold) { ::GoldTracker::SaveDailyRichedGold(gold); });
    handover::GoldTracker::TakeAwayDailyRichedGold.fill(
        [](float gold) { ::GoldTracker::TakeAwayDailyRichedGold(gold); });
    handover::GoldTracker::TakeAwayDailyRichedCoins.fill(
        [](float coins) { ::GoldTracker::TakeAwayDailyRichedCoins(coins); });
    // This slot is set by plain assignment and returns a value: the tracker's answer goes straight
    // back to the caller.
    handover::GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame = [] {
        return ::GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame();
    };
}
