/*
 * Maps rank points to a rung of a fixed table, by scanning for the range that holds them or
 * directly by index.
 */
#include "progression/RankLadder.h"

#include <array>
#include <climits>

namespace {

// Each range starts one point after the previous one ends, and the last runs to INT_MAX. Keep it
// so when editing: a gap would make find return null for valid points. 395 gives "Bronze ||", 396
// "Bronze |||".
constexpr std::array<RankRow, RankLadder::kRows> kLadder{{
    {0, 255, "Bronze |", 0, "grad_0"},
    {256, 395, "Bronze ||", 1, "grad_0"},
    {396, 495, "Bronze |||", 2, "grad_0"},
    {496, 590, "Bronze |V", 3, "grad_0"},
    {591, 710, "Silver |", 4, "grad_2"},
    {711, 825, "Silver ||", 5, "grad_2"},
    {826, 940, "Silver |||", 6, "grad_2"},
    {941, 1050, "Silver |V", 7, "grad_2"},
    {1051, 1155, "Gold |", 8, "grad_1"},
    {1156, 1250, "Gold ||", 9, "grad_1"},
    {1251, 1350, "Gold |||", 10, "grad_1"},
    {1351, 1440, "Gold |V", 11, "grad_1"},
    {1441, 1525, "Phoenix", 12, "grad_1"},
    {1526, 1600, "Ranger", 13, "grad_1"},
    {1601, 1675, "Champion", 14, "grad_1"},
    {1676, 1795, "Master", 15, "grad_3"},
    {1796, 2120, "Elite", 16, "grad_3"},
    {2121, INT_MAX, "The Lengend", 17, "grad_4"},
}};

} // namespace

const RankRow* RankLadder::find(int points)
{
    for (const RankRow& rung : kLadder)
        if (points >= rung.from && points <= rung.to)
            return &rung;
    return nullptr;
}

// Throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws too.
const RankRow& RankLadder::row(int index) { return kLadder.at(size_t(index)); }
