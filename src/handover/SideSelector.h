#pragma once

namespace handover {

// The side picker of the play layout.
struct SideSelector {
    // Raised when the play tab opens; the picker redraws and clears it.
    static inline bool refresh = false;
};

} // namespace handover
