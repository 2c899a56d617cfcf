/*
 * A roll is turned into a rarity through one of four band tables, and a row of that rarity is then
 * picked uniformly from the drop list. drawEntry asks canDraw first, because its loop of roll and
 * drawOfRarity ends only if some row can match. Random values are consumed in the order roll, row
 * index, StatTrack chance, which a scripted source has to follow. No state is kept between draws.
 */
#include "items/screens/StripOdds.h"

#include "engine/services/RandomSource.h"
#include "items/FragmentController.h"
#include "items/StickersController.h"

#include <array>
#include <stdexcept>

namespace {
// Upper band ends of "c", "unc", "r", "e", "l" ("a" runs to 10000); -1 marks
// a rarity the table never draws.
struct Table {
    std::array<int, 5> upper;
};
// The bands are r 0..3750, e 3751..7500, l 7501..9500 and a 9501..10000, so "a" takes 500 of the
// 10001 rolls, about 5%.
constexpr Table kCase{{-1, -1, 3750, 7500, 9500}};
constexpr Table kBox{{4000, 7000, 8500, 9500, 9900}};
// Here "a" starts at 8501 and takes 1500 of the 10001 rolls, about 15%.
constexpr Table kCaseIncreased{{-1, -1, 3500, 6500, 8500}};
constexpr Table kBoxIncreased{{3500, 6000, 7500, 9000, 9500}};
// The order must match Table::upper index by index; "a" comes last and has no entry there.
constexpr std::array<const char*, 6> kCodes{"c", "unc", "r", "e", "l", "a"};

const Table& tableOf(bool isBox, bool increasedOdds)
{
    if (isBox)
        return increasedOdds ? kBoxIncreased : kBox;
    return increasedOdds ? kCaseIncreased : kCase;
}

bool tableDraws(const Table& table, const std::string& code)
{
    for (size_t i = 0; i < table.upper.size(); ++i)
        if (code == kCodes[i])
            return table.upper[i] >= 0;
    return code == "a";
}

// The pointers refer into `items`, so they hold only while that vector is alive and unchanged.
std::vector<const InventoryItemSolid*> rowsOfRarity(const std::vector<InventoryItemSolid>& items,
                                                    const std::string& code)
{
    std::vector<const InventoryItemSolid*> rows;
    for (const auto& row : items)
        if (row.Rarity == code)
            rows.push_back(&row);
    return rows;
}

// A uniform index below `count`; a scripted value outside the range is kept inside.
size_t pickIndex(engine::RandomSource& random, size_t count)
{
    int index = random.range(0, static_cast<int>(count));
    return index < 0 || static_cast<size_t>(index) >= count ? 0 : static_cast<size_t>(index);
}
} // namespace

std::string StripOdds::rarityOfRoll(int roll, bool isBox, bool increasedOdds)
{
    const Table& table = tableOf(isBox, increasedOdds);
    // The ends ascend, so the first one not below the roll decides. In the plain tables a roll of
    // 3750 is "r" for a case but "c" for a box, and 3751 is "e" for a case.
    for (size_t i = 0; i < table.upper.size(); ++i)
        if (table.upper[i] >= 0 && roll <= table.upper[i])
            return kCodes[i];
    return "a";
}

std::optional<std::string> StripOdds::fixedRarity(const std::string& collection, const std::string& fragmentRarity)
{
    if (collection == "nameless")
        return std::string("a");
    if (collection == "brimhold 2") {
        std::string code = FragmentController::getCorrectedRarity(fragmentRarity);
        return code == "n" ? std::string("a") : code;
    }
    return std::nullopt;
}

bool StripOdds::canDraw(const Context& context)
{
    if (!context.items)
        return false;
    std::optional<std::string> fixed = fixedRarity(context.collection, context.fragmentRarity);
    // tableIsBox chooses the odds, while applyStatTrack looks at containerIsBox; the two flags are
    // separate inputs and may differ.
    const Table& table = tableOf(context.tableIsBox, context.increasedOdds);
    for (const auto& row : *context.items) {
        bool drawable = fixed ? row.Rarity == *fixed : tableDraws(table, row.Rarity);
        if (drawable)
            return true;
    }
    return false;
}

WeaponItem StripOdds::entryOf(const InventoryItemSolid& row)
{
    WeaponItem entry(row.Key, row.SkinName, row.Rarity);
    entry.collection = row.Collection;
    return entry;
}

WeaponItem StripOdds::drawEntry(const Context& context, engine::RandomSource& random)
{
    if (!context.items || context.items->empty())
        throw std::invalid_argument("the drop list is empty");
    const auto& items = *context.items;

    // With no drawable row the loop below would never end, so one index over the whole list
    // replaces the roll.
    if (!canDraw(context)) {
        WeaponItem entry = entryOf(items[pickIndex(random, items.size())]);
        applyStatTrack(context, entry, random);
        return entry;
    }

    std::optional<std::string> fixed = fixedRarity(context.collection, context.fragmentRarity);
    for (;;) {
        // The roll is consumed even when the rarity is fixed. In that case the first pass returns,
        // since canDraw has already found a matching row.
        int roll = random.range(0, 10001);
        std::string code = fixed ? *fixed : rarityOfRoll(roll, context.tableIsBox, context.increasedOdds);
        // Rolling again shares out the bands that have no rows. If a plain case list holds only
        // "r" and "a", rolls 3751..9500 are repeated and "a" rises to 500 of 4251, about 12%.
        if (std::optional<WeaponItem> entry = drawOfRarity(context, code, random))
            return *entry;
    }
}

std::optional<WeaponItem> StripOdds::drawOfRarity(const Context& context, const std::string& code,
                                                  engine::RandomSource& random)
{
    if (!context.items)
        return std::nullopt;
    std::vector<const InventoryItemSolid*> candidates = rowsOfRarity(*context.items, code);
    if (candidates.empty())
        return std::nullopt;
    WeaponItem entry = entryOf(*candidates[pickIndex(random, candidates.size())]);
    applyStatTrack(context, entry, random);
    return entry;
}

void StripOdds::applyStatTrack(const Context& context, WeaponItem& entry, engine::RandomSource& random)
{
    if (context.containerIsBox)
        return;
    // This test precedes the draw, so entries of other rarities consume no random value here.
    if (entry.rarity != "r" && entry.rarity != "e" && entry.rarity != "l")
        return;
    int chance = random.range(0, 101);
    // Only 99 and 100 of the values 0..100 pass, about 2%.
    if (chance > 98 && entry.gunkey != "sticker" && StickersController::checkIfCanApplySticker(entry.gunkey))
        entry.st = true;
}
