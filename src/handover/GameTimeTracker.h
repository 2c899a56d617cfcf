#pragma once

#include <functional>

namespace handover {

// The play-time tracker lives in the progression screens; the shell's ad
// controller asks it through this query, which progression's registration
// fills. Empty: callers fall back on the stored total alone.
struct GameTimeTracker {
    // True once the player's total play time is at least three minutes.
    static inline std::function<bool()> checkIfUserSpendMoreThanThreeMinutesInGame;
};

} // namespace handover
