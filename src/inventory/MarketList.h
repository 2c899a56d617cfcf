#pragma once

#include "items/KeyPairIndex.h"
#include "items/ServerItem.h"
#include "items/SoldItem.h"
#include "items/WeaponItem.h"
#include "engine/services/RandomSource.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The market's skin list as plain data: building it from the skin list,
// pricing it from the price list, searching and ordering it. Nothing here
// touches a scene object, so the building runs on a worker thread.
class MarketList {
public:
    // The price list's rows by lower-cased (weapon key, skin key), first row
    // winning; built once per price list.
    class PriceIndex {
    public:
        explicit PriceIndex(const std::vector<SoldItem>& prices);
        // The first row whose keys equal these ignoring (ASCII) case, or nullptr.
        const SoldItem* find(std::string_view gunKey, std::string_view skinKey) const;

    private:
        const std::vector<SoldItem>* prices_;
        KeyPairIndex index_;
    };

    // One entry per skin, and a StatTrack twin right after it for rarities
    // "c", "unc", "r" and "e" of weapons (not "sticker" or "fragment"). Every
    // entry gets its own count in [3, 1000] from `counts`; prices stay 0.
    static std::vector<ServerItem> build(const std::vector<WeaponItem>& skins, engine::RandomSource& counts);
    // build followed by checkPrices with an index of `prices`.
    static std::vector<ServerItem> buildPriced(const std::vector<WeaponItem>& skins,
                                               const std::vector<SoldItem>& prices, engine::RandomSource& counts);
    // Sets each entry's price from its first matching row (applyPrice).
    static void checkPrices(std::vector<ServerItem>& entries, const PriceIndex& prices);
    // Sets the entry's price from its first matching row: the row price
    // (times 10 in float for StatTrack) rounded to two decimals, halves to
    // even. An entry without a row keeps its price.
    static void applyPrice(ServerItem& entry, const PriceIndex& prices);
    // `value` rounded to two decimals, halves to even.
    static double roundCents(double value);

    // Whether lower-cased `gun_name` + " " + `skin_name` contains `loweredText`.
    static bool matches(const ServerItem& entry, std::string_view loweredText);
    // The entries that match `text` (any case), in their order.
    static std::vector<ServerItem> search(const std::vector<ServerItem>& entries, std::string_view text);

    // The rank of a rarity code: "c" 0 ... "n" 6, -1 for an unknown code.
    static int rarityRank(std::string_view rarity);
    // The rarity order's key: "nameless" entries after all others, the rest
    // by rarity rank.
    static std::pair<int, int> rarityKey(const ServerItem& entry);
    // "nameless" entries last, the rest by rarity rank; descending is the
    // exact reverse of ascending. `itemOf` gives an element's entry.
    template <class T, class ItemOf>
    static void sortByRarity(std::vector<T>& entries, bool needReverse, ItemOf itemOf)
    {
        sortBy(entries, needReverse, [&](const T& element) { return rarityKey(itemOf(element)); });
    }
    static void sortByRarity(std::vector<ServerItem>& entries, bool needReverse)
    {
        sortByRarity(entries, needReverse, [](const ServerItem& entry) -> const ServerItem& { return entry; });
    }
    // By price ascending; descending is the reverse.
    template <class T, class ItemOf>
    static void sortByPrice(std::vector<T>& entries, bool needReverse, ItemOf itemOf)
    {
        sortBy(entries, needReverse, [&](const T& element) { return itemOf(element).price; });
    }
    static void sortByPrice(std::vector<ServerItem>& entries, bool needReverse)
    {
        sortByPrice(entries, needReverse, [](const ServerItem& entry) -> const ServerItem& { return entry; });
    }

    // Fisher-Yates from the end: while n > 1, k = a draw in [0, n), n -= 1,
    // swap the elements at k and n.
    template <class T>
    static void shuffle(std::vector<T>& list, engine::RandomSource& rng)
    {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rng.range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // A cell's price: the shortest text that reads back as the same double,
    // with a point ("0.12", "1234.5", "100").
    static std::string priceText(double price);
    // A cell's piece count: `count` + " pcs." for language 0, + " шт." for
    // 1 and 2; none for another language (the text stays as it was).
    static std::optional<std::string> countText(int count, int language);

    // Rows of `perRow` cells needed for `count` entries.
    static int rowCount(size_t count, int perRow);

    // Ascending by `key` (unstable), then reversed for `needReverse`.
    template <class T, class Key>
    static void sortBy(std::vector<T>& entries, bool needReverse, Key key)
    {
        std::sort(entries.begin(), entries.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
        if (needReverse)
            std::reverse(entries.begin(), entries.end());
    }
};
