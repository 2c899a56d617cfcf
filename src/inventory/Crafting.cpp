/*
 * Holds the rules for picking inventory items in the crafting, promocode and sticker modes, and
 * carries out the craft itself. For a craft, targetRarity names the rarity to make, candidatesOf
 * lists the skins of that rarity, and craft draws one of them, with the picks' total price capping
 * what may come out. Every check and the draw come before the single commit that swaps the picks
 * for the new item, so an early return leaves the save file's picks in place.
 */
#include "inventory/Crafting.h"

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "items/SaveKeys.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/StickersController.h"
#include "items/TextCase.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

namespace {

// The price of the first list row whose keys equal these, lower-cased on
// both sides; none without such a row.
std::optional<float> lowerCasePrice(std::string_view gun, std::string_view skin)
{
    // Comes before the list is read below. Both sides are lower-cased, so a difference in case
    // between item keys and price rows does not lose the price.
    SellItem::startUp();
    const std::string gunLower = TextCase::lower(gun);
    const std::string skinLower = TextCase::lower(skin);
    for (const SoldItem& row : SellItem::items())
        if (TextCase::lower(row.gun_key) == gunLower && TextCase::lower(row.skin_key) == skinLower)
            return row.price;
    return std::nullopt;
}

} // namespace

int Crafting::limitOf(TypeOfAction mode)
{
    switch (mode) {
    case TypeOfAction::Craft:
        return 10;
    case TypeOfAction::PromocodeCreation:
        return 15;
    case TypeOfAction::StickerSearchGuns:
    case TypeOfAction::StickerSearchStickers:
        return 1;
    }
    return 0;
}

bool Crafting::isCandidate(TypeOfAction mode, const InventoryItem& item, const InventoryItem& selecteItem)
{
    const std::string& gun = InventoryItem::text(item.gun_name);
    switch (mode) {
    case TypeOfAction::Craft:
        // An item without a rarity is no candidate, nor is anything while the selected item has
        // none; the tests also guard the two dereferences. The other modes ignore the selected
        // item.
        return item.isitgun && item.skinrarity.has_value() && selecteItem.skinrarity.has_value() &&
               *item.skinrarity == *selecteItem.skinrarity && gun != "fragment" && gun != "sticker";
    case TypeOfAction::PromocodeCreation:
        return gun != "fragment";
    case TypeOfAction::StickerSearchGuns:
        return item.isitgun && gun != "sticker" && StickersController::checkIfCanApplySticker(gun);
    case TypeOfAction::StickerSearchStickers:
        return gun == "sticker";
    }
    return false;
}

bool Crafting::confirmUsable(TypeOfAction mode, int picked)
{
    // A craft needs the full ten picks, while the other modes can be confirmed from one.
    if (mode == TypeOfAction::Craft)
        return picked >= limitOf(mode);
    return picked >= 1;
}

std::string Crafting::counterText(TypeOfAction mode, int picked)
{
    return std::to_string(picked) + "/" + std::to_string(limitOf(mode));
}

std::string Crafting::targetRarity(std::string_view rarity)
{
    if (rarity == "c")
        return "unc";
    if (rarity == "unc")
        return "r";
    if (rarity == "r")
        return "e";
    if (rarity == "e")
        return "l";
    if (rarity == "l")
        return "a";
    // Reached by "a", the top of the ladder, as well as by unknown text, so both give "c".
    return "c";
}

std::vector<WeaponItem> Crafting::candidatesOf(std::string_view target)
{
    std::vector<WeaponItem> result;
    for (const WeaponItem& entry : SkinsController::items()) {
        if (entry.rarity != target)
            continue;
        if (entry.gunkey == "sticker" || entry.gunkey == "box" || entry.gunkey == "case" || entry.gunkey == "fragment")
            continue;
        result.push_back(entry);
    }
    return result;
}

float Crafting::valueOf(const std::vector<InventoryItem>& picks)
{
    float sum = 0.0f;
    // A pick without a price row counts as 0 and so lowers the cap in craft rather than stopping
    // it.
    for (const InventoryItem& pick : picks)
        sum += lowerCasePrice(InventoryItem::text(pick.gun_name), InventoryItem::text(pick.skin_name)).value_or(0.0f);
    return sum;
}

Crafting::Result Crafting::craft(SaveFile& database, const std::vector<InventoryItem>& picks,
                                 const std::vector<WeaponItem>& candidates)
{
    Result result;
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: nothing was crafted.");
        return result;
    }
    // All picks are checked before anything is drawn or written, so one missing item ends the
    // craft with the others untouched. The number and rarity of the picks are not checked here;
    // confirmUsable and isCandidate hold those rules.
    for (const InventoryItem& pick : picks) {
        if (!database.HasKey(SaveKeys::forItem(pick))) {
            engine::Log::warning("\"" + SaveKeys::forItem(pick) + "\" is no longer stored: nothing was crafted.");
            result.outcome = Outcome::PickMissing;
            return result;
        }
    }

    // Picks worth 250 together allow a skin priced up to and including 350.
    const float limit = valueOf(picks) + 100.0f;
    std::vector<size_t> drawable;
    // Index 0 is left out of the draw, and with three or more candidates the last one is too: five
    // candidates leave 1 to 3, two leave 1, and one or none leaves nothing.
    const size_t last = candidates.size() == 2 ? 2 : (candidates.size() < 2 ? 0 : candidates.size() - 1);
    for (size_t index = 1; index < last; ++index) {
        std::optional<float> price = lowerCasePrice(candidates[index].gunkey, candidates[index].skinkey);
        // A skin without a price stays in the draw; if it is the one drawn, the craft ends below
        // with NoPriceRow before anything is written.
        if (!price || *price <= limit)
            drawable.push_back(index);
    }
    if (drawable.empty()) {
        result.outcome = Outcome::NoCandidate;
        return result;
    }
    const size_t drawn =
        drawable[static_cast<size_t>(engine::RandomSource::system().range(0, static_cast<int>(drawable.size())))];
    result.drawn = drawn;
    const WeaponItem& skin = candidates[drawn];
    if (!lowerCasePrice(skin.gunkey, skin.skinkey)) {
        result.outcome = Outcome::NoPriceRow;
        return result;
    }

    // The id is tried against the key the new weapon would be stored under, so the lambda must
    // build the same kind of key as the later Set.
    std::optional<int64_t> id =
        SaveKeys::newItemId(database, [&](int64_t candidate) { return SaveKeys::weapon(candidate, skin.gunkey); });
    if (!id)
        return result;
    InventoryItem made(true, false, false, skin.collection, skin.skinIndex, skin.rarity, skin.gunkey, skin.skinkey, *id,
                       engine::Clock::newTruetime(), false);
    // Removing the picks and adding the new item go into one batch, so a single commit covers
    // both.
    SaveBatch batch;
    for (const InventoryItem& pick : picks)
        batch.Delete(SaveKeys::forItem(pick));
    batch.Set(SaveKeys::forItem(made), made);
    if (!database.Commit(batch))
        return result;

    engine::Preferences& preferences = engine::Preferences::instance();
    // The marks, keyed by each pick's truetime, are set after the commit has succeeded, so a
    // failed commit leaves no pick marked.
    for (const InventoryItem& pick : picks)
        preferences.setInt(std::to_string(pick.truetime), 1);
    preferences.save();
    result.outcome = Outcome::Crafted;
    result.item = made;
    return result;
}
