/*
 * Looks up upgrade prices in a fixed table by type and level. nextPrice adds the purchase limit
 * and leaves the other checks to price.
 */
#include "progression/UpgradePrices.h"

#include <array>

namespace {

struct Row {
    std::string_view type;
    std::array<int, 6> prices;
};

constexpr std::array<Row, 5> kTable{{
    {"c", {1000, 1250, 1500, 1750, 2000, 2500}},
    {"g", {5000, 7500, 10000, 12500, 15000, 17500}},
    {"m", {250, 500, 750, 1000, 1250, 1500}},
    {"a", {500, 750, 1000, 1250, 1500, 2000}},
    {"i", {750, 1000, 1250, 1500, 1750, 2000}},
}};

} // namespace

std::optional<int> UpgradePrices::price(std::string_view type, int level)
{
    // Guards the index into the six prices, so kMaxLevel must stay one below their number.
    if (level < 0 || level > kMaxLevel)
        return std::nullopt;
    for (const Row& row : kTable)
        if (row.type == type)
            return row.prices[size_t(level)];
    return std::nullopt;
}

std::optional<int> UpgradePrices::nextPrice(std::string_view type, int level)
{
    // For "c", level 4 gives 2000, while level 5 gives nothing although price still returns 2500
    // there.
    if (level >= kMaxLevel)
        return std::nullopt;
    return price(type, level);
}
