#pragma once

#include "handover/HookSlot.h"

namespace handover {

// The day's gold and coin totals, kept by the progression layer, which sits
// above the item and inventory models that earn and spend. Its registration
// fills these slots at start-up; an unfilled slot warns and does nothing.
struct GoldTracker {
    // Adds gold earned today (a single sale).
    static inline HookSlot<float> SaveDailyRichedGold{"GoldTracker::SaveDailyRichedGold"};
    // Takes gold spent from today's total (purchases paid in gold); the total
    // may go below 0.
    static inline HookSlot<float> TakeAwayDailyRichedGold{"GoldTracker::TakeAwayDailyRichedGold"};
    // Takes coins spent from today's coin total.
    static inline HookSlot<float> TakeAwayDailyRichedCoins{"GoldTracker::TakeAwayDailyRichedCoins"};
};

} // namespace handover
