#pragma once

#include "items/WeaponItem.h"

#include <string_view>
#include <vector>

// The skin list: one WeaponItem per catalog row whose price is not 0, in
// catalog order, rows of every key included, each with the row's collection.
// Built on first need from InventoryItemsController::Instance() and kept for
// the run; a list built while the catalog was still empty (or absent) is
// built again once the catalog has rows. Built on the main thread before any
// worker reads it.
class SkinsController {
public:
    // Builds the list when it is not built yet (or was built from an empty
    // catalog that has rows now); otherwise keeps it.
    static void init();
    // Whether the list has been built.
    static bool isBuilt();
    // The list; empty before it is built.
    static const std::vector<WeaponItem>& items();

    // The first entry whose keys equal these, both compared lower-cased
    // (ASCII); nullptr when none does or the list is not built.
    static const WeaponItem* findIgnoringCase(std::string_view gunkey, std::string_view skinkey);

    // Tests: forgets the list.
    static void resetForTests();
};
