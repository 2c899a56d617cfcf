#pragma once

#include "items/InventoryItem.h"
#include "items/WeaponItem.h"

#include <optional>

namespace handover {

// What the inspection scene "Gunreview" shows and where its back button
// leads; the opening screens set these before they load the scene.
struct Review {
    // The skin shown; none when nothing was handed over (the screen then
    // goes back to the main menu).
    static inline std::optional<WeaponItem> weaponItem;
    // The owned weapon whose stickers are shown or changed; none for a skin
    // that is only previewed.
    static inline std::optional<InventoryItem> itemForStickers;
    // The sticker to apply in sticker mode; none otherwise.
    static inline std::optional<InventoryItem> stickerItem;
    static inline bool isOpenedForChangingStickers = false;
    static inline bool openfromcase = false;
    static inline bool openedFromInspectButton = false;
    static inline bool openfromInventory = false;
};

} // namespace handover
