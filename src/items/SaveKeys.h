#pragma once

#include "items/InventoryItem.h"
#include "items/InventoryItemSolid.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orlindel::Tallybook {
class SaveFile;
}

// The save-file keys of stored items, in one place for every writer:
//   weapon skin or sticker:           decimal time + gun_name   ("123akr")
//   container (case, box, sticker pack): decimal time + collection + "_case"
//   fragment stack:                   "fragment" + rarity word  ("fragmentepic")
class SaveKeys {
public:
    // Item ids are drawn from [0, kIdLimit).
    static constexpr int64_t kIdLimit = 1'000'000'000;

    // The longest key the save file takes, in UTF-8 bytes; a longer one is
    // refused when it is stored.
    static constexpr size_t kMaxKeyBytes = 255;

    static std::string weapon(int64_t time, std::string_view gunName);
    static std::string container(int64_t time, std::string_view collection);
    static std::string fragment(std::string_view rarityWord);
    // The key of a record by its kind: a fragment stack (a case whose gun_name
    // is "fragment"), a container (case, box or sticker pack), else a weapon.
    static std::string forItem(const InventoryItem& item);

    // The longest key under which an item made from the catalog row `row`
    // can be stored, with the widest item id: "fragment" + the skin key for
    // a fragment row, a container key of the row's collection for a "case"
    // or "box" row (a container won from a gift), else a weapon key.
    static std::string longestForRow(const InventoryItemSolid& row);

    // A new random item id whose key (`keyOf` id) is not stored yet, so a new
    // item never replaces another. Draws from the system generator; none
    // (logged) when 1000 draws all hit stored keys.
    static std::optional<int64_t> newItemId(Orlindel::Tallybook::SaveFile& database,
                                            const std::function<std::string(int64_t)>& keyOf);

    // The first running number above `count` whose container key for
    // `collection` is free (the shop's counter skips stored gifts).
    static int64_t nextFreeCount(Orlindel::Tallybook::SaveFile& database, std::string_view collection, int64_t count);
};
