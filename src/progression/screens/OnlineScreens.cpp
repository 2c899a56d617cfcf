/*
 * Ties the online component types to string names in the registry it is given, then connects the
 * statistics hook, so code that knows only the handover slot reaches the real function.
 */
#include "progression/screens/OnlineScreens.h"

#include "progression/TovrinAnalytics.h"
#include "progression/TovrinController.h"
#include "progression/screens/CountDown.h"
#include "progression/screens/LeaderCellView.h"
#include "progression/screens/LeadersController.h"
#include "progression/screens/PromocodeActivation.h"
#include "progression/screens/PromocodeCreationController.h"
#include "progression/screens/PublicPromocodeSearcher.h"
#include "progression/screens/RecyclerController.h"
#include "progression/screens/TypeOfLeaderboardController.h"

#include "handover/TovrinAnalytics.h"

#include "engine/core/ComponentRegistry.h"

void OnlineScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // The name is a separate literal: renaming a class does not change it.
    registry.add<TovrinController>("TovrinController");
    registry.add<LeadersController>("LeadersController");
    registry.add<RecyclerController>("RecyclerController");
    registry.add<TypeOfLeaderboardController>("TypeOfLeaderboardController");
    registry.add<LeaderCellView>("LeaderCellView");
    registry.add<CountDown>("CountDown");
    registry.add<PromocodeCreationController>("PromocodeCreationController");
    registry.add<PromocodeActivation>("PromocodeActivation");
    registry.add<PublicPromocodeSearcher>("PublicPromocodeSearcher");
    // Two classes are called TovrinAnalytics: the slot belongs to the one in handover, while the
    // lambda calls the global one with the folder and file it receives.
    handover::TovrinAnalytics::SaveStatistic.fill(
        [](std::string folder, std::string file) { TovrinAnalytics::SaveStatistic(folder, file); });
}
