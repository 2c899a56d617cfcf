#pragma once

#include "items/InventoryItem.h"

#include <array>
#include <string>

namespace Orlindel::Tallybook {
class SaveFile;
}

// The sticker panel's model: the taps that change a working copy of a
// weapon's four sticker slots, and the two writes that store the copy.
// Main thread only.
class StickerApplication {
public:
    // Slot `slot` (0 to 3) of `item`; "" for a null slot.
    static const std::string& slotOf(const InventoryItem& item, int slot);
    static void setSlot(InventoryItem& item, int slot, const std::string& value);

    // Apply mode: a fresh copy of `gunItem` with the sticker key `sticker` in
    // slot `slot` only (an earlier tap's choice is dropped, a held sticker is
    // replaced).
    static InventoryItem applyTap(const InventoryItem& gunItem, const std::string& sticker, int slot);

    // Erase mode: toggles slot `slot` of `copy` between "" and the weapon's
    // own value, by `wereDeleted[slot]`, which flips.
    static void eraseTap(const InventoryItem& gunItem, InventoryItem& copy, std::array<bool, 4>& wereDeleted, int slot);

    enum class Outcome {
        Stored,
        Stale,       // the sticker or the weapon is no longer stored as the panel saw it
        StoreFailed, // closed file or a failed commit
    };

    // Deletes `stickerItem` and overwrites the weapon with `copy` in one
    // commit, only while the sticker is stored under its key and the weapon
    // under its key with the four slots `gunItem` holds.
    static Outcome apply(Orlindel::Tallybook::SaveFile& database, const InventoryItem& gunItem,
                         const InventoryItem& stickerItem, const InventoryItem& copy);

    // Overwrites the weapon with `copy`, only while it is stored under its key
    // with the four slots `gunItem` holds.
    static Outcome erase(Orlindel::Tallybook::SaveFile& database, const InventoryItem& gunItem,
                         const InventoryItem& copy);
};
