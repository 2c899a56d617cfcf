#pragma once

#include "items/InventoryItemRaw.h"

#include <vector>

// The catalog text as one record with an `items` list. Declared beside the
// loader's row type; the loader reads the text as a bare array instead.
class InventoryItemListRaw {
public:
    std::vector<InventoryItemRaw> items;
};
