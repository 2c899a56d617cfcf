/*
 * Keeps fragment counts as whole inventory records in the save file, where one record stands for a
 * rarity word and its count. A change is a read, a rebuild through generateNewItem and a write
 * back under the same key, so no count is held in memory between calls. The handle is fetched anew
 * by openStore each time and may be null, which the callers have to check before using it.
 */
#include "items/FragmentController.h"

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/Rarity.h"
#include "items/SaveKeys.h"
#include "store/SaveFile.h"

namespace {

using Orlindel::Tallybook::SaveFile;

SaveFile* openStore()
{
    SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    return database.IsOpen() ? &database : nullptr;
}

} // namespace

std::optional<InventoryItem> FragmentController::getFragment(const std::string& fragmentRarity)
{
    SaveFile* database = openStore();
    if (!database)
        return std::nullopt;
    return database->Get<InventoryItem>(SaveKeys::fragment(fragmentRarity));
}

void FragmentController::addSomeFragments(const std::string& fragmentRarity, int fragmentsCount)
{
    SaveFile* database = openStore();
    if (!database) {
        engine::Log::warning("No open inventory: " + std::to_string(fragmentsCount) + " \"" + fragmentRarity +
                             "\" fragments were not stored.");
        return;
    }
    std::optional<InventoryItem> stack = database->Get<InventoryItem>(SaveKeys::fragment(fragmentRarity));
    InventoryItem updated;
    if (stack) {
        // Set replaces the whole record, so the old truetime is passed on to keep the creation
        // time: 3 fragments plus 2 become a record of 5 with the same truetime.
        updated = generateNewItem(fragmentRarity, stack->skin_index + fragmentsCount, stack->truetime);
    } else {
        updated = generateNewItem(fragmentRarity, fragmentsCount, 0);
        engine::Preferences::instance().increment("allItemsCount");
    }
    database->Set(SaveKeys::fragment(fragmentRarity), updated);
}

void FragmentController::removeFragments(const std::string& fragmentRarity, int fragmentsCount)
{
    SaveFile* database = openStore();
    // A null handle becomes an empty stack here, so the single check below covers both cases and
    // the later uses of the pointer need none.
    std::optional<InventoryItem> stack =
        database ? database->Get<InventoryItem>(SaveKeys::fragment(fragmentRarity)) : std::nullopt;
    if (!stack) {
        engine::Log::warning("No stack of \"" + fragmentRarity + "\" fragments to take " +
                             std::to_string(fragmentsCount) + " from.");
        return;
    }
    // Taking 5 from a stack of 3 gives -2, which deletes the record just as an exact 0 does, so no
    // stored count drops to zero or below this way.
    int left = stack->skin_index - fragmentsCount;
    if (left <= 0)
        database->Delete(SaveKeys::fragment(fragmentRarity));
    else
        database->Set(SaveKeys::fragment(fragmentRarity), generateNewItem(fragmentRarity, left, stack->truetime));
}

InventoryItem FragmentController::generateNewItem(const std::string& fragmentRarity, int fragmentsCount, int64_t time)
{
    int64_t truetime = time != 0 ? time : engine::Clock::newTruetime();
    // This constructor also looks up smallSkin by the names "fragment" and the word, which gives
    // -1 when the skin list has no such entry. An unknown word still yields a record, with "" as
    // its rarity code.
    return InventoryItem(false, true, false, "brimhold 2", fragmentsCount, getCorrectedRarity(fragmentRarity),
                         "fragment", fragmentRarity, 1, truetime);
}

std::string FragmentController::getCorrectedRarity(const std::string& rarity) { return Rarity::codeOfWord(rarity); }
