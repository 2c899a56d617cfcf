/*
 * Turns untrusted JSON into a PromoCodeItem checked against the catalog. read tests the record's
 * shape, then the count, then hands each item to readItem, which returns the item or fills in the
 * reason for refusing it. Type checks come before the matching reads, so malformed data ends as an
 * Outcome and a text. Weapon details that the catalog knows are copied from there, not from the
 * record.
 */
#include "progression/PromoCodeRecord.h"

#include "items/InventoryItemsController.h"
#include "items/StickersController.h"

namespace {
using online::Json;

// Bytes outside ASCII fail whether char is signed or not: they are negative, hence below 0x20, or
// above 0x7e. An empty string passes, so callers depend on the catalog lookup that follows.
bool printableText(const Json& value)
{
    if (!value.is_string())
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > PromoCodeRecord::kMaxText)
        return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// Key and collection must match on the same row; a linear scan of the whole catalog.
bool hasRow(const InventoryItemsController& catalog, const std::string& key, const std::string& collection)
{
    for (const InventoryItemSolid& row : catalog.InventoryItems())
        if (row.Key == key && row.Collection == collection)
            return true;
    return false;
}

bool isListedSticker(const InventoryItemsController& catalog, const std::string& name)
{
    for (const InventoryItemSolid& row : catalog.InventoryItems())
        if (row.Key == "sticker" && row.SkinName == name)
            return true;
    return false;
}

// One item, or the reason it is refused.
std::optional<ServerItem> readItem(const Json& json, const InventoryItemsController& catalog, std::string& why)
{
    if (!json.is_object()) {
        why = "an item is not an object";
        return std::nullopt;
    }
    ServerItem item;
    // -1 stands for no index; itemJson omits it, so a missing member has to read back as -1.
    item.skin_index = -1;
    // Counts the flags that are true. A flag stored as false is the same as a missing one, while a
    // flag of another type refuses the item.
    int kinds = 0;
    for (const char* flag : {"isitcase", "isitbox", "isitStickerPack"}) {
        auto found = json.find(flag);
        if (found == json.end())
            continue;
        if (!found->is_boolean()) {
            why = std::string("\"") + flag + "\" is not a flag";
            return std::nullopt;
        }
        if (!found->get<bool>())
            continue;
        ++kinds;
        if (std::string(flag) == "isitcase")
            item.isitcase = true;
        else if (std::string(flag) == "isitbox")
            item.isitbox = true;
        else
            item.isitStickerPack = true;
    }
    if (kinds > 1) {
        why = "an item is more than one kind";
        return std::nullopt;
    }
    if (kinds == 1) {
        // Mere presence is refused, even with a null or false value.
        for (const char* weaponOnly : {"gun_name", "skin_name", "st", "skin_index", "sticker1", "sticker2",
                                       "sticker3", "sticker4"}) {
            if (json.contains(weaponOnly)) {
                why = std::string("a container carries \"") + weaponOnly + "\"";
                return std::nullopt;
            }
        }
        auto collection = json.find("collection");
        if (collection == json.end() || !printableText(*collection)) {
            why = "a container without a plain collection name";
            return std::nullopt;
        }
        item.collection = collection->get<std::string>();
        // Exactly one flag is set here, so the last branch is the sticker pack, whose collection
        // needs at least one "sticker" row.
        const char* row = item.isitcase ? "case" : (item.isitbox ? "box" : "sticker");
        if (!hasRow(catalog, row, *item.collection)) {
            why = "the collection " + *item.collection + " has no " + row + " row";
            return std::nullopt;
        }
        return item;
    }
    // With no flag set the item must be a weapon, and its collection is looked up below instead of
    // being accepted from the record.
    if (json.contains("collection")) {
        why = "a collection without a container flag";
        return std::nullopt;
    }
    auto gun = json.find("gun_name");
    auto skin = json.find("skin_name");
    if (gun == json.end() || skin == json.end() || !printableText(*gun) || !printableText(*skin)) {
        why = "a weapon without plain gun and skin names";
        return std::nullopt;
    }
    item.gun_name = gun->get<std::string>();
    item.skin_name = skin->get<std::string>();
    const InventoryItemSolid* row = catalog.getInventoryItemByKeys(*item.gun_name, *item.skin_name);
    // The catalog lists stickers, cases, boxes and fragments beside weapons. Without these tests a
    // gun_name of "case" with a matching skin_name would pass as a weapon.
    if (!row || row->Key == "sticker" || row->Key == "case" || row->Key == "box" || row->Key == "fragment") {
        why = "the weapon " + *item.gun_name + " " + *item.skin_name + " is not in the catalog";
        return std::nullopt;
    }
    // Collection and rarity come from the matched row, so a record can't claim a rarer skin than
    // it names.
    item.isitgun = true;
    item.collection = row->Collection;
    item.skinrarity = row->Rarity;
    if (auto st = json.find("st"); st != json.end()) {
        if (!st->is_boolean()) {
            why = "\"st\" is not a flag";
            return std::nullopt;
        }
        item.st = true;
    }
    if (auto index = json.find("skin_index"); index != json.end()) {
        // The range is tested on the 64-bit value, so the cast to int below can't cut off a large
        // number and let it slip into 0..999.
        if (!index->is_number_integer() || index->get<int64_t>() < -1 || index->get<int64_t>() > 999) {
            why = "\"skin_index\" is not -1 or 0..999";
            return std::nullopt;
        }
        item.skin_index = static_cast<int>(index->get<int64_t>());
    }
    std::optional<std::string>* slots[] = {&item.sticker1, &item.sticker2, &item.sticker3, &item.sticker4};
    // Each slot is first set to an empty string, so a weapon without stickers has four present but
    // empty slots. itemJson skips those when writing.
    for (int i = 0; i < 4; ++i) {
        *slots[i] = std::string();
        auto sticker = json.find("sticker" + std::to_string(i + 1));
        if (sticker == json.end())
            continue;
        // The text check must stay first: the later tests read the value as a string. A known
        // sticker is still refused when the gun takes none.
        if (!printableText(*sticker) || !isListedSticker(catalog, sticker->get<std::string>()) ||
            !StickersController::checkIfCanApplySticker(*item.gun_name)) {
            why = "a sticker that is not listed or on a weapon that takes none";
            return std::nullopt;
        }
        *slots[i] = sticker->get<std::string>();
    }
    return item;
}
} // namespace

PromoCodeRecord::Reading PromoCodeRecord::read(const Json& value, const InventoryItemsController& catalog)
{
    // The outcome starts as Missing, so the early returns for a malformed record set just the
    // reason.
    Reading reading;
    if (!value.is_object()) {
        reading.why = value.is_null() ? "no record" : "the record is not an object";
        return reading;
    }
    auto count = value.find("countOfActivations");
    if (count == value.end() || !count->is_number_integer()) {
        reading.why = "the record has no whole count of activations";
        return reading;
    }
    int64_t left = count->get<int64_t>();
    // Clamping keeps an oversized count from wrapping: 5000000000 becomes INT_MAX rather than some
    // unrelated number. The used-up test below works on the unclamped value.
    reading.record.countOfActivations = static_cast<int>(std::clamp<int64_t>(left, INT_MIN, INT_MAX));
    if (auto name = value.find("promocodename"); name != value.end() && name->is_string())
        reading.record.promocodename = name->get<std::string>();
    // Decided before the items are looked at, so a spent code reports UsedUp even when its items
    // are malformed.
    if (left <= 0) {
        reading.outcome = Outcome::UsedUp;
        return reading;
    }
    auto items = value.find("items");
    if (items != value.end()) {
        if (!items->is_array()) {
            reading.why = "\"items\" is not a list";
            return reading;
        }
        // Tested before the loop, which bounds the number of catalog scans a huge list could
        // cause.
        if (items->size() > kMaxItems) {
            reading.outcome = Outcome::BadItem;
            reading.why = "more than " + std::to_string(kMaxItems) + " items";
            return reading;
        }
        for (const Json& json : *items) {
            std::optional<ServerItem> item = readItem(json, catalog, reading.why);
            if (!item) {
                reading.outcome = Outcome::BadItem;
                // Drops the items accepted before the bad one, so a refused record never carries
                // part of its gift. If the third item fails, the first two go as well.
                reading.record.items.clear();
                return reading;
            }
            reading.record.items.push_back(std::move(*item));
        }
    }
    // A missing list and an empty one both end as Empty.
    reading.outcome = reading.record.items.empty() ? Outcome::Empty : Outcome::Ok;
    return reading;
}
