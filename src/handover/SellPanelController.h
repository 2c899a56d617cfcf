#pragma once

#include "items/InventoryItem.h"

#include <optional>

namespace handover {

// The sell and buy panels.
struct SellPanelController {
    // The item that the next opening of either panel shows; set by the opener.
    static inline std::optional<InventoryItem> temp;
};

} // namespace handover
