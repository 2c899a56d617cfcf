#pragma once

#include "items/InventoryItem.h"

#include <optional>
#include <string>
#include <vector>

namespace Orlindel::Tallybook {
class SaveFile;
}

// Selling owned items for gold and buying market skins with it: the model
// side of the sell panel, the buy panel and the sell-all button. Every
// operation pays or charges only after the save file committed its change.
// Main thread only.
class ItemSale {
public:
    // Part of a price that a sale pays.
    static constexpr float kSaleShare = 0.8f;

    // The full value of `item`: its list price (times 10 for StatTrack) plus
    // half the price of its applied stickers.
    static float priceOf(const InventoryItem& item);

    // Sells `item`, stored under its key (SaveKeys::forItem), for `sellPrice`:
    // deletes the key, and only when that committed adds the gold and the
    // day's total, raises the grid refresh, posts the banner and saves the
    // preferences. False (nothing paid) when the file is closed, the key is
    // not stored or the deletion failed.
    static bool sell(Orlindel::Tallybook::SaveFile& database, const InventoryItem& item, float sellPrice);

    enum class Purchase {
        Bought,
        ShortBalance, // "gold" is below the price; nothing changed
        StoreFailed,  // closed file or failed store; nothing charged
    };

    // Buys one copy of the market skin `item` for `price` gold: stores a new
    // item under a fresh id whose key is free (a "case" or "box" entry as a
    // container of its collection), and only when that committed charges the
    // gold and the day's total, raises "allItemsCount" and the grid refresh
    // and posts the banner.
    static Purchase buy(Orlindel::Tallybook::SaveFile& database, const InventoryItem& item, float price);
    // Buys a market offer card's `offer` for `price` gold as buy does, but
    // the stored weapon keeps the offer's stickers and pattern number (a
    // "case" or "box" offer is still stored as a bare container), and the
    // banner shows the price paid.
    static Purchase buyOffer(Orlindel::Tallybook::SaveFile& database, const InventoryItem& offer, float price);

    // What selling everything would take: the keys of every stored weapon
    // and sticker that names a price-list row (containers, sticker packs and
    // fragment stacks stay), in the store's order, and 0.8 × their summed
    // prices (times 10 for StatTrack; stickers applied add nothing).
    struct Inventory {
        float total = 0.0f;
        std::vector<std::string> keys;
    };
    static Inventory priceOfInventory(Orlindel::Tallybook::SaveFile& database);

    // Sells everything priceOfInventory finds, deleting all its keys in one
    // batch; only after the batch committed adds the total to "gold" (not to
    // the day's total), raises the grid refresh and saves the preferences.
    // The sum paid, or none (nothing deleted or paid) on a failure.
    static std::optional<float> sellAll(Orlindel::Tallybook::SaveFile& database);

private:
    // Stores storedAs(item, id) under a fresh id, then charges and posts.
    static Purchase purchase(Orlindel::Tallybook::SaveFile& database, const InventoryItem& item, float price,
                             InventoryItem (*storedAs)(const InventoryItem&, int64_t));
};
