#pragma once

#include <optional>
#include <string_view>

// The gold price of the clicker upgrades: the price of level n + 1 of a type
// ("c", "g", "m", "a", "i") is the entry at n. Purchases stop at level 5.
class UpgradePrices {
public:
    static constexpr int kMaxLevel = 5;

    // The table entry of `type` at `level` (0 to 5); nothing for an unknown
    // type or a level outside the table.
    static std::optional<int> price(std::string_view type, int level);

    // The price of the next level; nothing once `level` reached kMaxLevel.
    static std::optional<int> nextPrice(std::string_view type, int level);
};
