#pragma once

#include <string>

// One row of the catalog text as read: every member a string, the price
// still as written ("12.5f").
class InventoryItemRaw {
public:
    std::string Key;
    std::string SkinName;
    std::string Price;
    std::string Collection;
    std::string Rarity;
};
