/*
 * Prices items from a copy of the catalog's keys and prices, kept in one static list. The price
 * queries call ensureBuilt() first, so they work without startUp(), while items() and isBuilt()
 * report the list as it stands. An item's price is its own row's price plus half the sum of its
 * stickers.
 */
#include "items/SellItem.h"

#include "items/FirstMatchIndex.h"
#include "items/InventoryItemsController.h"
#include "items/KeyPairIndex.h"

namespace {

struct PriceList {
    bool built = false;
    // Marks a list built while the catalog was absent or empty, which lets ensureBuilt() build it
    // again later.
    bool builtFromEmpty = false;
    std::vector<SoldItem> items;
    KeyPairIndex byKeys;
    FirstMatchIndex stickerRows; // skin key -> first row whose gun key is "sticker"
    FirstMatchIndex anyRow;      // skin key -> first row of any kind
};

PriceList& prices()
{
    static PriceList list;
    return list;
}

// Prefers the "sticker" row and falls back to a row of any kind with that skin key; an unknown key
// costs 0. The caller must have run ensureBuilt().
float stickerPrice(const std::string& key)
{
    PriceList& list = prices();
    std::optional<size_t> position = list.stickerRows.find(key);
    if (!position)
        position = list.anyRow.find(key);
    return position ? list.items[*position].price : 0.0f;
}

} // namespace

const std::vector<SoldItem>& SellItem::items() { return prices().items; }

bool SellItem::isBuilt() { return prices().built; }

void SellItem::startUp()
{
    if (!prices().built)
        initprices();
}

void SellItem::initprices()
{
    // Filled aside and moved in at the end, so the items and the indexes that point into them are
    // replaced together.
    PriceList list;
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    if (catalog)
        for (const InventoryItemSolid& row : catalog->InventoryItems()) {
            // Taken before the row is appended, so it is the index the row will get.
            size_t position = list.items.size();
            list.byKeys.add(row.Key, row.SkinName, position);
            if (row.Key == "sticker")
                list.stickerRows.add(row.SkinName, position);
            list.anyRow.add(row.SkinName, position);
            list.items.emplace_back(row.Key, row.SkinName, row.Price);
        }
    list.built = true;
    list.builtFromEmpty = list.items.empty();
    prices() = std::move(list);
}

void SellItem::ensureBuilt()
{
    const PriceList& list = prices();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    bool catalogHasRows = catalog && !catalog->InventoryItems().empty();
    // A list built from rows is kept even if the catalog is loaded again; initprices() has to be
    // called to refresh it.
    if (!list.built || (list.builtFromEmpty && catalogHasRows))
        initprices();
}

float SellItem::getCurrentPrice(std::string_view gunkey, std::string_view skinkey)
{
    ensureBuilt();
    PriceList& list = prices();
    std::optional<size_t> position = list.byKeys.find(gunkey, skinkey);
    return position ? list.items[*position].price : 0.0f;
}

float SellItem::getPriceOfItemWithStickers(const InventoryItem& item)
{
    float base = getCurrentPrice(InventoryItem::text(item.gun_name), InventoryItem::text(item.skin_name));
    // The factor applies to the item alone, not its stickers: a base of 20 with `st` set and
    // stickers of 3 and 5 gives 200 + 4 = 204.
    if (item.st)
        base *= 10.0f;
    return base + getPriceOfAllStickers(item);
}

float SellItem::getPriceOfAllStickers(const InventoryItem& item)
{
    ensureBuilt();
    float sum = 0.0f;
    // Empty entries are skipped, and a sticker applied twice counts twice.
    for (const std::string& sticker : item.getItemStickers())
        if (!sticker.empty())
            sum += stickerPrice(sticker);
    return sum / 2.0f;
}

void SellItem::resetForTests() { prices() = PriceList(); }
