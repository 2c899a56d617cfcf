#pragma once

#include "items/InventoryItem.h"
#include "items/InventoryItemSolid.h"
#include "items/WeaponItem.h"

#include <string>
#include <string_view>

// Display names of items and the resource paths of their small pictures, the
// same on every screen. All static.
class SmallSkinsController {
public:
    // The display form of a weapon key ("akr" -> "AKR"), or the key itself.
    static std::string correctGunName(std::string_view gunCase);
    // Title case, independent of the process locale (see TextCase::title).
    static std::string makeStringToTitleCase(std::string_view text);

    // The display name of an owned item: container, fragment stack, sticker
    // pack or weapon; "" for a record of no kind.
    static std::string formateFullName(const InventoryItem& item);
    // The weapon rule with `gunkey` and `skinkey`.
    static std::string formateFullName(const WeaponItem& item);
    // The weapon rule with `Key` and `SkinName`.
    static std::string formateFullName(const InventoryItemSolid& item);

    // The resource path of a small picture: "Stickers/" + key for stickers,
    // otherwise "smallGuns/" + weapon key ("deagle" for "desert eagle") +
    // skin key; spaces and hyphens removed, letter case kept.
    static std::string getSkin(std::string_view gun_key, std::string_view skin_key);

private:
    static std::string weaponName(std::string_view gunKey, std::string_view skinKey);
};
