#pragma once

#include "engine/core/Handle.h"
#include "handover/HookSlot.h"
#include "items/InventoryItem.h"

namespace handover {

// The 2D item panel of the main menu (inspection screens), shown instead of
// the 3D inspection for skins without a texture. The inspection screens'
// registration fills the call.
struct ReviewPanelController {
    // Gives the panel object `panel` the item to draw and shows it.
    static inline HookSlot<engine::ObjectHandle, InventoryItem> show{"ReviewPanelController::show"};
};

} // namespace handover
