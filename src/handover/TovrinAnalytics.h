#pragma once

#include "handover/HookSlot.h"

#include <string>

namespace handover {

// The online counters. The online services' registration fills the slot.
struct TovrinAnalytics {
    // Adds one to the counter `file` in the folder `folder`; returns at once.
    static inline HookSlot<std::string, std::string> SaveStatistic{"TovrinAnalytics::SaveStatistic"};
    // Kept for the play button's analytics call; it has no effect.
    static void UpdateFile(const std::string& /*folder*/, const std::string& /*file*/) {}
};

} // namespace handover
