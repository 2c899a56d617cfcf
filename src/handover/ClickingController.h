#pragma once

namespace handover {

// The clicker.
struct ClickingController {
    // Raised when the rank points grow; the rank display redraws and clears it.
    static inline bool need_to_update_mmr = false;
};

} // namespace handover
