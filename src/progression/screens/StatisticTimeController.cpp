/*
 * Writes the formatted total play time into its own text shortly after being enabled.
 */
#include "progression/screens/StatisticTimeController.h"

#include "progression/screens/GameTimeTracker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void StatisticTimeController::describe(engine::ComponentType::Builder<StatisticTimeController>&) {}

void StatisticTimeController::onEnable() { invoke("show", kDelay, [this] { show(); }); }

// Drops a pending update, so an object hidden within 0.1 s keeps its old text.
void StatisticTimeController::onDisable() { cancelInvoke(); }

void StatisticTimeController::show()
{
    if (auto* text = gameObject().getComponent<engine::Text>())
        text->text = GameTimeTracker::GetTotalTimeFormatted();
}
