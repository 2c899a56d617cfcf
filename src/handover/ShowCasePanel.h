#pragma once

namespace handover {

// The container shop's buy panel.
struct ShowCasePanel {
    // Raised by the inventory tabs when the shop tab opens; the shop never
    // reads it.
    static inline bool closeDatabase = false;
};

} // namespace handover
