#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

// Counts the seconds of this run and adds them to the stored total
// "TotalGameTime" when the application quits and whenever the play time is
// shown. One instance lives for the whole run: the first moves its object
// out of its parent to the top level and keeps it across scene loads, a
// later copy destroys its own object. Time not yet saved does not count
// anywhere.
class GameTimeTracker : public engine::Component {
public:
    static engine::Handle<GameTimeTracker> instance;

    // Seconds counted since the total was last saved.
    float sessionTime = 0.0f;
    // The total as last loaded or saved.
    float totalTime = 0.0f;

    static void describe(engine::ComponentType::Builder<GameTimeTracker>& type);

    // True when the stored total has reached three minutes; logs the minutes.
    static bool checkIfUserSpendMoreThanThreeMinutesInGame();

    // Saves the time counted so far (when the instance exists), then formats
    // the stored total in the interface language.
    static std::string GetTotalTimeFormatted();

    // Adds the counted time to the stored total, saves the preferences at
    // once and starts counting again.
    void SaveCurrentSessionTime();

protected:
    void awake() override;
    void update() override;
};
