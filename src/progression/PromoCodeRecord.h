#pragma once

#include "progression/PromoCodeItem.h"

#include "online/Json.h"

#include <string>

class InventoryItemsController;

// Reads a promo-code record that another player wrote, trusting nothing.
//
// A record is an object with an integer "countOfActivations" and, when it
// gives anything, an array "items" of at most kMaxItems objects. Each item
// is exactly one kind: a weapon whose (gun_name, skin_name) is a catalog row,
// or a case, box or sticker pack ("isitcase", "isitbox", "isitStickerPack")
// whose collection has a "case", "box" or "sticker" row. "st", "skin_index"
// (-1 or 0..999) and stickers (catalog sticker names, on a weapon that takes
// them) appear only on weapons; every text is printable ASCII of at most
// kMaxText bytes. One bad item refuses the whole record.
class PromoCodeRecord {
public:
    static constexpr size_t kMaxItems = 50;
    static constexpr size_t kMaxText = 64;

    enum class Outcome {
        Missing,   // no record, or not a record at all
        UsedUp,    // no redemptions left
        BadItem,   // an item breaks the rules
        Empty,     // a valid record that gives nothing
        Ok,
    };

    struct Reading {
        Outcome outcome = Outcome::Missing;
        PromoCodeItem record;
        std::string why;
    };

    // Reads `value` (null when the node is missing) against `catalog`.
    static Reading read(const online::Json& value, const InventoryItemsController& catalog);
};
