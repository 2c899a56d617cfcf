/*
 * Turns item keys into the names shown to the player and into picture paths. The formateFullName
 * overload for owned items picks a pattern by the kind of item, and weapons of all three input
 * types end in weaponName, so they read alike. Title case comes from TextCase, while the gun table
 * supplies spellings that title case would not produce.
 */
#include "items/SmallSkinsController.h"

#include "items/TextCase.h"

#include <array>
#include <utility>

namespace {

// Keys are matched exactly and in lower case. Title case alone would turn "fabm" into "Fabm" and
// "tec-9" into "Tec-9".
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kGunNames{{
    {"akr", "AKR"},     {"akr12", "AKR12"},   {"awm", "AWM"},   {"fabm", "FabM"},   {"famas", "FAMAS"},
    {"fn fal", "FN FAL"}, {"mac10", "MAC10"}, {"mp5", "MP5"},   {"fs", "F/S"},      {"g22", "G22"},
    {"m16", "M16"},     {"m4", "M4"},         {"m40", "M40"},   {"m4a1", "M4A1"},   {"m60", "M60"},
    {"usp", "USP"},     {"mp7", "MP7"},       {"p350", "P350"}, {"p90", "P90"},     {"sm1014", "SM1014"},
    {"spas", "SPAS"},   {"tec-9", "TEC-9"},   {"ump45", "UMP45"}, {"val", "VAL"},
}};

constexpr char kQuote = '"';

std::string inQuotes(std::string_view text) { return kQuote + std::string(text) + kQuote; }

std::string withoutSpacesAndHyphens(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '-'; });
    return text;
}

} // namespace

std::string SmallSkinsController::correctGunName(std::string_view gunCase)
{
    for (const auto& [key, shown] : kGunNames)
        if (key == gunCase)
            return std::string(shown);
    return std::string(gunCase);
}

std::string SmallSkinsController::makeStringToTitleCase(std::string_view text) { return TextCase::title(text); }

std::string SmallSkinsController::weaponName(std::string_view gunKey, std::string_view skinKey)
{
    std::string shown = correctGunName(gunKey);
    // An unchanged name means the table has no other spelling, so the key is title-cased along
    // with the skin: "desert eagle" and "red" give Desert Eagle "Red".
    if (shown == gunKey)
        return makeStringToTitleCase(std::string(gunKey) + " " + inQuotes(skinKey));
    // The table's spelling stays outside the title-casing, which would turn "FabM" into "Fabm";
    // only the skin is changed, so "akr" and "red" give AKR "Red".
    return shown + " " + kQuote + makeStringToTitleCase(std::string(skinKey) + kQuote);
}

std::string SmallSkinsController::formateFullName(const InventoryItem& item)
{
    const std::string& collection = InventoryItem::text(item.collection);
    const std::string& gun = InventoryItem::text(item.gun_name);
    const std::string& skin = InventoryItem::text(item.skin_name);
    // The order of the tests decides when several flags are set: box comes before case, and case
    // before sticker pack and gun.
    if (item.isitbox)
        return makeStringToTitleCase(inQuotes(collection) + (collection == "dynasty" ? " Crate" : " Box"));
    // This must come before the plain case test, which would otherwise name a fragment stack after
    // its collection.
    if (item.isitcase && gun == "fragment")
        return makeStringToTitleCase(inQuotes(skin) + " Fragment");
    if (item.isitcase)
        return makeStringToTitleCase(inQuotes(collection) + " Case");
    if (item.isitsitckerpack)
        return makeStringToTitleCase(inQuotes(collection) + " Sticker Pack");
    if (!item.isitgun)
        return "";
    if (gun == "fragment")
        return makeStringToTitleCase(inQuotes(skin) + " Fragment");
    return weaponName(gun, skin);
}

std::string SmallSkinsController::formateFullName(const WeaponItem& item)
{
    return weaponName(item.gunkey, item.skinkey);
}

std::string SmallSkinsController::formateFullName(const InventoryItemSolid& item)
{
    return weaponName(item.Key, item.SkinName);
}

std::string SmallSkinsController::getSkin(std::string_view gun_key, std::string_view skin_key)
{
    if (gun_key == "sticker")
        return "Stickers/" + withoutSpacesAndHyphens(std::string(skin_key));
    std::string gun = gun_key == "desert eagle" ? std::string("deagle") : std::string(gun_key);
    // The two keys are joined without a separator before the clean-up, so "tec-9" and "red dragon"
    // give "smallGuns/tec9reddragon".
    return "smallGuns/" + withoutSpacesAndHyphens(gun + std::string(skin_key));
}
