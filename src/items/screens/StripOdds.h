#pragma once

#include "items/InventoryItemSolid.h"
#include "items/WeaponItem.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class RandomSource;
}

// The rarity odds of the roulette strip: which rarity a roll of 0..10000
// lands on for each of the four tables, and the drawing of one prize entry
// from a drop list. Pure logic over a random source; the roulette
// (CloneAndArrange) calls it once per prize cell.
class StripOdds {
public:
    // What one draw depends on, read from the hand-over statics.
    struct Context {
        const std::vector<InventoryItemSolid>* items = nullptr; // the drop list; not owned
        std::string collection;     // GridList::collection
        std::string fragmentRarity; // GridList::fragmentRarity (a word, "" for none)
        bool tableIsBox = false;    // CloneAndArrange::isitBox: picks the table
        bool containerIsBox = false; // GridList::isitbox: no StatTrack on boxes
        bool increasedOdds = false; // the preference "IncreasedOdds" is not 0
    };

    // The rarity code of `roll` (0..10000, both band ends included) in the
    // case or box table, plain or with increased odds.
    static std::string rarityOfRoll(int roll, bool isBox, bool increasedOdds);

    // The rarity that every draw takes regardless of the roll: "a" for the
    // collection "nameless", the code of the fragment word for "brimhold 2"
    // ("n" taken as "a", "" for a text that is no word); none otherwise.
    static std::optional<std::string> fixedRarity(const std::string& collection, const std::string& fragmentRarity);

    // True when the drop list holds a row of a rarity that the table in use
    // can draw, so that the redraw loop of drawEntry ends.
    static bool canDraw(const Context& context);

    // One prize entry: a roll, its rarity, a uniform pick among the rows of
    // that rarity (a new roll while there is none), and the StatTrack draw
    // for "r", "e" and "l" of a container that is not a box, on weapons that
    // take stickers. When no row can ever be drawn (canDraw false) the pick
    // is uniform over the whole list instead. The drop list must not be
    // empty (std::invalid_argument otherwise).
    static WeaponItem drawEntry(const Context& context, engine::RandomSource& random);

    // One entry of rarity `code`: a uniform pick among the drop list's rows of
    // that rarity and its StatTrack draw; none when the list has no such row.
    static std::optional<WeaponItem> drawOfRarity(const Context& context, const std::string& code,
                                                  engine::RandomSource& random);

    // The entry a drop-list row stands for (skinIndex -1, smallGun -1).
    static WeaponItem entryOf(const InventoryItemSolid& row);

private:
    static void applyStatTrack(const Context& context, WeaponItem& entry, engine::RandomSource& random);
};
