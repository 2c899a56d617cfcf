#pragma once

#include <string>

// One catalog row. `Key` is a weapon key or one of "case", "box", "sticker"
// and "fragment"; a "case" or "box" row stands for a container of its
// `Collection`.
class InventoryItemSolid {
public:
    std::string Key;
    std::string SkinName;
    float Price = 0.0f;
    std::string Collection;
    std::string Rarity;

    bool operator==(const InventoryItemSolid&) const = default;
};
