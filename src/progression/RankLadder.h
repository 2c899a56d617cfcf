#pragma once

#include <string_view>

// One rung of the rank ladder: the points it covers (both ends included),
// its name, its emblem's index in the sheet "ranks" and its background
// sprite.
struct RankRow {
    int from;
    int to;
    std::string_view name;
    int emblem;
    std::string_view gradient;
};

// The 18 ranks of the rank points ("currentrank").
class RankLadder {
public:
    static constexpr int kRows = 18;

    // The row holding `points`; null for a negative value.
    static const RankRow* find(int points);

    static const RankRow& row(int index);
};
