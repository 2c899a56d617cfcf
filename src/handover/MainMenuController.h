#pragma once

#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <optional>

namespace handover {

// The inventory grid of the main menu.
struct MainMenuController {
    // Raised by every component that changes the stored items: the grid
    // reloads on its next frame.
    static inline bool shouldUpdate = false;
    // Request to open the sticker panel in erase mode for `itemForErace`.
    static inline std::optional<InventoryItem> itemForErace;
    static inline bool shouldShowEracePanel = false;
    // Set by the tab bar; nothing reads it.
    static inline bool closeDatabase = false;
    // Only ever empty.
    static inline engine::ObjectHandle currentImage;
};

} // namespace handover
