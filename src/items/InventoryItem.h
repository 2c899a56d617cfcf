#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/SaveValue.h"

#include <nlohmann/json.hpp>

// One owned item: the value of every entry of the save file "inventory", the
// record screens hand to each other, and (as XML text) what list cells carry.
//
// Every string field may be null, which is kept apart from "" (the stored
// JSON writes null, the XML form leaves the element out). Every constructor
// starts from the sticker slots "", every other string null, numbers 0 and
// flags false. The stored and XML forms are described in
// docs/catalog-format.md.
class InventoryItem {
public:
    using Text = std::optional<std::string>;

    bool isitgun = false;
    bool isitcase = false;
    bool isitbox = false;
    bool isitsticker = false;
    Text collection;
    int skin_index = 0;
    Text skinrarity;
    Text gun_name;
    Text skin_name;
    int64_t time = 0;
    int64_t truetime = 0;
    bool st = false;
    int smallSkin = 0;
    Text sticker1 = std::string();
    Text sticker2 = std::string();
    Text sticker3 = std::string();
    Text sticker4 = std::string();
    bool isitsitckerpack = false;

    // Defaults only (the receiver of DeserializeFromString).
    InventoryItem() = default;

    // Sets the given fields, `st` false, then looks up `smallSkin` in the
    // skin list (searchSmallSkins), building the list first when needed.
    InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
                  Text gun_name, Text skin_name, int64_t time, int64_t truetime);
    // As above, with `st`.
    InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
                  Text gun_name, Text skin_name, int64_t time, int64_t truetime, bool st);
    // As the first, with the sticker-pack flag.
    InventoryItem(bool isitgun, bool isitcase, bool isitbox, bool isitsitckerpack, Text collection, int skin_index,
                  Text skinrarity, Text gun_name, Text skin_name, int64_t time, int64_t truetime);
    // Sets every given field; no lookup.
    InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
                  Text gun_name, Text skin_name, int64_t time, int64_t truetime, bool st, int smallSkin);
    // Copies every value; no lookup.
    InventoryItem(bool isitgun, bool isitcase, bool isitbox, bool isitsticker, bool isitsitckerpack, Text collection,
                  int skin_index, Text skinrarity, Text gun_name, Text skin_name, int64_t time, int64_t truetime,
                  bool st, int smallSkin, Text sticker1, Text sticker2, Text sticker3, Text sticker4);

    // A weapon copy: `isitgun` true, the other four kind flags false, every
    // other field taken from `gunItem`.
    static InventoryItem weaponCopy(const InventoryItem& gunItem);

    bool operator==(const InventoryItem&) const = default;

    // The `smallGun` of the first skin-list entry whose keys equal these,
    // both compared lower-cased; -1 when none does. `skin_index` is unused.
    static int searchSmallSkins(const Text& gun_name, const Text& skin_name, int skin_index);

    // The four slots in slot order, free ones included as "" (null reads as "").
    std::vector<std::string> getItemStickers() const;
    // True when any slot is neither "" nor null.
    bool doesGunHaveAppliedStickers() const;

    // The XML text of `item` (the receiver is not used).
    std::string SerializeToString(const InventoryItem& item) const;
    // A new record read from text that SerializeToString wrote; elements the
    // text lacks keep the parameterless defaults. Throws std::invalid_argument
    // for text that is not such a document or a value that does not parse.
    InventoryItem DeserializeFromString(const std::string& serializedString) const;

    // The stored JSON form: the fields in declaration order, null strings as
    // null (the save file puts "$id" in front).
    nlohmann::ordered_json toJson() const;
    // Reads the stored JSON form; members the object lacks keep the defaults.
    // Throws nlohmann::json::type_error when the value is no object or a
    // member has the wrong type.
    static InventoryItem fromJson(const nlohmann::ordered_json& json);

    // The text of a nullable field, "" for null.
    static const std::string& text(const Text& value);
};

// How the save file stores an InventoryItem; storing one of the collection
// "nameless" first unlocks its skin in the market.
template <>
struct Orlindel::Tallybook::SaveValue<InventoryItem> {
    static nlohmann::ordered_json toJson(const InventoryItem& item) { return item.toJson(); }
    static InventoryItem fromJson(const nlohmann::ordered_json& json) { return InventoryItem::fromJson(json); }
    static std::optional<std::pair<std::string, std::string>> marketUnlock(const InventoryItem& item)
    {
        if (item.collection != "nameless")
            return std::nullopt;
        return std::pair{InventoryItem::text(item.gun_name), InventoryItem::text(item.skin_name)};
    }
};
