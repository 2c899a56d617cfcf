/*
 * Turns the skin list into market entries, prices them and answers queries on the result. Building
 * creates the entries with random counts, and pricing then looks each one up in an index keyed by
 * lower-cased names. Searching lower-cases both sides too, while the rarity helpers compare codes
 * exactly and supply the keys for sorting.
 */
#include "inventory/MarketList.h"

#include "engine/services/RandomSource.h"
#include "items/TextCase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A missing text reads as empty. The empty string is static so that the returned reference stays
// valid after the call.
const std::string& textOf(const ServerItem::Text& text)
{
    static const std::string empty;
    return text ? *text : empty;
}

bool takesStatTrackTwin(const WeaponItem& skin)
{
    static constexpr std::array<std::string_view, 4> rarities = {"c", "unc", "r", "e"};
    if (skin.gunkey == "sticker" || skin.gunkey == "fragment")
        return false;
    return std::find(rarities.begin(), rarities.end(), skin.rarity) != rarities.end();
}

ServerItem entryOf(const WeaponItem& skin, bool st, engine::RandomSource& counts)
{
    // The upper bound of the range is exclusive, so 1000 is the largest count.
    ServerItem entry(true, !st && skin.gunkey == "fragment", false, skin.collection, skin.skinIndex, skin.rarity,
                     skin.gunkey, skin.skinkey, counts.range(3, 1001), st);
    return entry;
}

} // namespace

// The index stores row positions and keeps a pointer to the list, so the list must outlive this
// object and stay unchanged while it is in use.
MarketList::PriceIndex::PriceIndex(const std::vector<SoldItem>& prices) : prices_(&prices)
{
    for (size_t i = 0; i < prices.size(); ++i)
        index_.add(TextCase::lower(prices[i].gun_key), TextCase::lower(prices[i].skin_key), i);
}

const SoldItem* MarketList::PriceIndex::find(std::string_view gunKey, std::string_view skinKey) const
{
    auto position = index_.find(TextCase::lower(gunKey), TextCase::lower(skinKey));
    return position ? &(*prices_)[*position] : nullptr;
}

std::vector<ServerItem> MarketList::build(const std::vector<WeaponItem>& skins, engine::RandomSource& counts)
{
    std::vector<ServerItem> entries;
    // Two entries per skin is the upper bound, so adding them never reallocates.
    entries.reserve(skins.size() * 2);
    for (const WeaponItem& skin : skins) {
        entries.push_back(entryOf(skin, false, counts));
        if (takesStatTrackTwin(skin))
            entries.push_back(entryOf(skin, true, counts));
    }
    return entries;
}

std::vector<ServerItem> MarketList::buildPriced(const std::vector<WeaponItem>& skins,
                                                const std::vector<SoldItem>& prices, engine::RandomSource& counts)
{
    std::vector<ServerItem> entries = build(skins, counts);
    checkPrices(entries, PriceIndex(prices));
    return entries;
}

void MarketList::checkPrices(std::vector<ServerItem>& entries, const PriceIndex& prices)
{
    for (ServerItem& entry : entries)
        applyPrice(entry, prices);
}

void MarketList::applyPrice(ServerItem& entry, const PriceIndex& prices)
{
    const SoldItem* row = prices.find(textOf(entry.gun_name), textOf(entry.skin_name));
    if (!row)
        return;
    float price = entry.st ? row->price * 10.0f : row->price;
    entry.price = roundCents(static_cast<double>(price));
}

// Under the default rounding mode a tie goes to the even cent: 0.125 becomes 12.5 and then 0.12,
// while 0.375 becomes 37.5 and then 0.38.
double MarketList::roundCents(double value) { return std::nearbyint(value * 100.0) / 100.0; }

bool MarketList::matches(const ServerItem& entry, std::string_view loweredText)
{
    // The joining space lets a search run across the end of the weapon name into the skin name. An
    // empty search text matches every entry.
    std::string joined = TextCase::lower(textOf(entry.gun_name) + " " + textOf(entry.skin_name));
    return joined.find(loweredText) != std::string::npos;
}

std::vector<ServerItem> MarketList::search(const std::vector<ServerItem>& entries, std::string_view text)
{
    std::string needle = TextCase::lower(text);
    std::vector<ServerItem> found;
    for (const ServerItem& entry : entries)
        if (matches(entry, needle))
            found.push_back(entry);
    return found;
}

int MarketList::rarityRank(std::string_view rarity)
{
    static constexpr std::array<std::string_view, 7> order = {"c", "unc", "r", "e", "l", "a", "n"};
    // The position in the array is the rank, so "r" gives 2. Reordering the array changes the sort
    // order, and an unknown code at -1 sorts before "c".
    auto it = std::find(order.begin(), order.end(), rarity);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

std::pair<int, int> MarketList::rarityKey(const ServerItem& entry)
{
    // Pairs compare by their first part, so a "nameless" entry of rarity "c", {1, 0}, still comes
    // after another entry of rarity "n", {0, 6}.
    return {textOf(entry.collection) == "nameless" ? 1 : 0, rarityRank(textOf(entry.skinrarity))};
}

int MarketList::rowCount(size_t count, int perRow)
{
    // A partly filled row counts as a whole one: 10 entries at 4 per row give 2.5, hence 3 rows.
    // No entries give 0, and perRow must not be zero.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perRow)));
}

std::string MarketList::priceText(double price)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

std::optional<std::string> MarketList::countText(int count, int language)
{
    if (language == 0)
        return std::to_string(count) + " pcs.";
    if (language == 1 || language == 2)
        return std::to_string(count) + " шт.";
    return std::nullopt;
}
