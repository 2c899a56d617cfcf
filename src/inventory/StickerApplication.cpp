/*
 * Edits a working copy of a weapon's four sticker slots in memory and writes it to the save only
 * while the stored weapon still matches what the editor started from. The tap methods never touch
 * the file: one builds a new copy from the weapon, the other flips a single slot of an existing
 * copy. The two writing methods follow the same path of open file, unchanged weapon, one batch,
 * one commit. Nothing is kept between calls, so the caller holds the copy and the erase flags.
 */
#include "inventory/StickerApplication.h"

#include "engine/services/Log.h"
#include "items/SaveKeys.h"
#include "items/StickersController.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include <exception>
#include <optional>

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

namespace {

// Any number other than 0, 1 or 2, negative ones included, lands on sticker4, so callers have to
// keep to 0 to 3.
InventoryItem::Text& slotRef(InventoryItem& item, int slot)
{
    switch (slot) {
    case 0:
        return item.sticker1;
    case 1:
        return item.sticker2;
    case 2:
        return item.sticker3;
    default:
        return item.sticker4;
    }
}

// Whether the weapon is stored under its key with the slots `gunItem` holds.
bool weaponAsSeen(SaveFile& database, const InventoryItem& gunItem)
{
    // Stays empty when no record exists under the key, which counts as a changed weapon just as
    // differing slots do.
    std::optional<InventoryItem> stored;
    try {
        stored = database.Get<InventoryItem>(SaveKeys::forItem(gunItem));
    } catch (const std::exception& error) {
        // A record that throws on reading also counts as changed, so the caller answers Stale and
        // does not overwrite it.
        engine::Log::warning(std::string("The weapon's record is not readable: ") + error.what());
        return false;
    }
    return stored && !StickersController::checkIfSomethingChanged(*stored, gunItem);
}

StickerApplication::Outcome commit(SaveFile& database, const SaveBatch& batch)
{
    return database.Commit(batch) ? StickerApplication::Outcome::Stored : StickerApplication::Outcome::StoreFailed;
}

} // namespace

const std::string& StickerApplication::slotOf(const InventoryItem& item, int slot)
{
    switch (slot) {
    case 0:
        return InventoryItem::text(item.sticker1);
    case 1:
        return InventoryItem::text(item.sticker2);
    case 2:
        return InventoryItem::text(item.sticker3);
    default:
        return InventoryItem::text(item.sticker4);
    }
}

void StickerApplication::setSlot(InventoryItem& item, int slot, const std::string& value) { slotRef(item, slot) = value; }

InventoryItem StickerApplication::applyTap(const InventoryItem& gunItem, const std::string& sticker, int slot)
{
    // Starting from gunItem and not from the previous copy means that tapping slot 0 and then slot
    // 2 leaves only slot 2 changed.
    InventoryItem copy = gunItem;
    setSlot(copy, slot, sticker);
    return copy;
}

// With "k" in slot 2 and its flag false, the first tap writes "" and sets the flag; the second
// writes "k" back from gunItem and clears it. The flags must start false for a copy that still
// holds the weapon's own stickers. The slot indexes the array unchecked.
void StickerApplication::eraseTap(const InventoryItem& gunItem, InventoryItem& copy, std::array<bool, 4>& wereDeleted,
                                  int slot)
{
    setSlot(copy, slot, wereDeleted[slot] ? slotOf(gunItem, slot) : std::string());
    wereDeleted[slot] = !wereDeleted[slot];
}

StickerApplication::Outcome StickerApplication::apply(SaveFile& database, const InventoryItem& gunItem,
                                                      const InventoryItem& stickerItem, const InventoryItem& copy)
{
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: no sticker was applied.");
        return Outcome::StoreFailed;
    }
    const std::string stickerKey = SaveKeys::forItem(stickerItem);
    if (!database.HasKey(stickerKey) || !weaponAsSeen(database, gunItem)) {
        engine::Log::warning("The sticker \"" + stickerKey + "\" or its weapon changed meanwhile: nothing was applied.");
        return Outcome::Stale;
    }
    // Removing the sticker and changing the weapon share one batch; with two commits, a failure
    // between them could use up the sticker without placing it.
    SaveBatch batch;
    batch.Delete(stickerKey);
    batch.Set(SaveKeys::forItem(gunItem), copy);
    return commit(database, batch);
}

StickerApplication::Outcome StickerApplication::erase(SaveFile& database, const InventoryItem& gunItem,
                                                      const InventoryItem& copy)
{
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: no sticker was erased.");
        return Outcome::StoreFailed;
    }
    if (!weaponAsSeen(database, gunItem)) {
        engine::Log::warning("The weapon changed meanwhile: no sticker was erased.");
        return Outcome::Stale;
    }
    SaveBatch batch;
    // The key comes from gunItem, so the write replaces the very record that weaponAsSeen
    // compared.
    batch.Set(SaveKeys::forItem(gunItem), copy);
    return commit(database, batch);
}
