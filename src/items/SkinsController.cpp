/*
 * Keeps one process-wide list of priced catalog skins, together with an index from lower-cased key
 * pairs to positions in it. init fills both in a single pass, and findIgnoringCase goes through
 * the index to an entry. Before init has run, lookups find nothing.
 */
#include "items/SkinsController.h"

#include "items/InventoryItemsController.h"
#include "items/KeyPairIndex.h"
#include "items/TextCase.h"

namespace {

struct SkinList {
    bool built = false;
    bool builtFromEmpty = false;
    std::vector<WeaponItem> items;
    KeyPairIndex lowerCased;
};

SkinList& skins()
{
    static SkinList list;
    return list;
}

} // namespace

void SkinsController::init()
{
    SkinList& list = skins();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    bool catalogHasRows = catalog && !catalog->InventoryItems().empty();
    // A list built from an empty catalog is final only until the catalog has rows; any other built
    // list is kept.
    if (list.built && !(list.builtFromEmpty && catalogHasRows))
        return;
    list.items.clear();
    list.lowerCased.clear();
    if (catalog)
        for (const InventoryItemSolid& row : catalog->InventoryItems()) {
            if (row.Price == 0.0f)
                continue;
            WeaponItem item(row.Key, row.SkinName, row.Rarity);
            item.collection = row.Collection;
            // The size is taken before the push, so it equals the position the new entry is about
            // to get.
            list.lowerCased.add(TextCase::lower(item.gunkey), TextCase::lower(item.skinkey), list.items.size());
            list.items.push_back(std::move(item));
        }
    list.built = true;
    list.builtFromEmpty = !catalogHasRows;
}

bool SkinsController::isBuilt() { return skins().built; }

const std::vector<WeaponItem>& SkinsController::items() { return skins().items; }

const WeaponItem* SkinsController::findIgnoringCase(std::string_view gunkey, std::string_view skinkey)
{
    SkinList& list = skins();
    std::optional<size_t> position = list.lowerCased.find(TextCase::lower(gunkey), TextCase::lower(skinkey));
    // The pointer leads into the list's own storage, so it must not be kept across a rebuild by
    // init or a reset.
    return position ? &list.items[*position] : nullptr;
}

void SkinsController::resetForTests() { skins() = SkinList(); }
