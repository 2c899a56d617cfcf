#pragma once

#include "items/InventoryItem.h"
#include "items/SoldItem.h"

#include <string_view>
#include <vector>

// The global price list: one SoldItem per catalog row, in catalog order,
// every kind of row included, and the price rules of owned items.
//
// Built from InventoryItemsController::Instance() on first need (or by
// initprices) and kept for the run; a list built while the catalog was empty
// is built again once the catalog has rows. Built on the main thread before
// any worker reads it. Prices are in gold.
class SellItem {
public:
    // The price list; empty before it is built.
    static const std::vector<SoldItem>& items();
    static bool isBuilt();

    // Start-up of the price list: builds it when it is not built yet.
    static void startUp();
    // Replaces the price list with one built from the catalog.
    static void initprices();

    // The price of the first row with these keys (ordinal), 0 when none.
    static float getCurrentPrice(std::string_view gunkey, std::string_view skinkey);
    // (list price, times 10 for StatTrack) + getPriceOfAllStickers.
    static float getPriceOfItemWithStickers(const InventoryItem& item);
    // Half the summed prices of the applied stickers. A sticker's price is
    // that of the first "sticker" row with its key, else of the first row of
    // any kind with that skin key; a key with no row adds nothing.
    static float getPriceOfAllStickers(const InventoryItem& item);

    // Tests: forgets the list.
    static void resetForTests();

private:
    static void ensureBuilt();
};
