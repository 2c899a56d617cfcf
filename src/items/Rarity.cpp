/*
 * Answers every rarity question by a linear search of one constant table. The returned pointers
 * and spans refer to static storage, so they stay valid for the whole run.
 */
#include "items/Rarity.h"

#include <array>

namespace {

// The order of the rows is the order all() hands out, so a new row must go at its rank.
constexpr std::array<Rarity::Info, 7> kRarities{{
    {"c", "", " Common", "#FFFFFF", 0},
    {"unc", "uncommon", " Uncommon", "#4094C3", 1},
    {"r", "rare", " Rare", "#3A62B7", 2},
    {"e", "epic", " Epic", "#8C37B6", 3},
    {"l", "legendary", " Legendary", "#C240A0", 4},
    {"a", "arcane", " Arcane", "#CE474D", 5},
    {"n", "nameless", "", "#F1B553", -1},
}};

} // namespace

std::span<const Rarity::Info> Rarity::all() { return kRarities; }

const Rarity::Info* Rarity::byCode(std::string_view code)
{
    for (const Info& info : kRarities)
        if (info.code == code)
            return &info;
    return nullptr;
}

const Rarity::Info* Rarity::byWord(std::string_view word)
{
    // The "c" row has an empty word; without this check an empty text would match it and come back
    // as "c".
    if (word.empty())
        return nullptr;
    for (const Info& info : kRarities)
        if (info.word == word)
            return &info;
    return nullptr;
}

std::string Rarity::codeOfWord(std::string_view word)
{
    const Info* info = byWord(word);
    return info ? std::string(info->code) : std::string();
}

int Rarity::sheetIndex(std::string_view code)
{
    const Info* info = byCode(code);
    return info ? info->sheetIndex : -1;
}
