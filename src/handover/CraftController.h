#pragma once

#include "handover/TypeOfAction.h"
#include "items/InventoryItem.h"

#include <optional>

namespace handover {

// The item picker of the craft, sticker and promo-code actions.
struct CraftController {
    // The mode, set by the action menu before the panel shows.
    static inline TypeOfAction typeOfAction = TypeOfAction::Craft;
    // The item the picker was opened from.
    static inline std::optional<InventoryItem> selecteItem;
    // Rebuild the candidate list on the next frame.
    static inline bool shouldUpdate = false;
    // Close the panel on the next frame (raised by the sticker panel).
    static inline bool shouldHideCraftPanel = false;
};

} // namespace handover
