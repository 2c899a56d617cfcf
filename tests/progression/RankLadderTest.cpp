/*
 * Checks that a point total maps to the right rank row, by probing both sides of row boundaries
 * and by walking the whole table. The walk proves that the rows join up, and the probes at 0 and
 * INT_MAX show that both ends are covered.
 */
#include "progression/RankLadder.h"

#include <gtest/gtest.h>

#include <climits>

TEST(RankLadder, BoundariesPickTheirRows)
{
    struct Case {
        int points;
        const char* name;
        int emblem;
        const char* gradient;
    };
    // Gradient numbers do not follow rank order: Silver uses grad_2 while Gold uses grad_1, so
    // they can't be worked out from the emblem.
    const Case cases[] = {
        {0, "Bronze |", 0, "grad_0"},        {255, "Bronze |", 0, "grad_0"},   {256, "Bronze ||", 1, "grad_0"},
        {590, "Bronze |V", 3, "grad_0"},     {591, "Silver |", 4, "grad_2"},   {1051, "Gold |", 8, "grad_1"},
        {1440, "Gold |V", 11, "grad_1"},     {1441, "Phoenix", 12, "grad_1"},  {1676, "Master", 15, "grad_3"},
        {2120, "Elite", 16, "grad_3"},       {2121, "The Lengend", 17, "grad_4"},
        {INT_MAX, "The Lengend", 17, "grad_4"},
    };
    for (const Case& c : cases) {
        const RankRow* row = RankLadder::find(c.points);
        ASSERT_NE(row, nullptr) << c.points;
        EXPECT_EQ(row->name, c.name) << c.points;
        EXPECT_EQ(row->emblem, c.emblem) << c.points;
        EXPECT_EQ(row->gradient, c.gradient) << c.points;
    }
    // Negative points belong to no row, so callers must be ready for null.
    EXPECT_EQ(RankLadder::find(-1), nullptr);
    EXPECT_EQ(RankLadder::find(INT_MIN), nullptr);
}

TEST(RankLadder, RowsCoverEveryPointOnceInEmblemOrder)
{
    // Row 0 has no row before it, so the join check starts at row 1.
    for (int i = 0; i < RankLadder::kRows; ++i) {
        EXPECT_EQ(RankLadder::row(i).emblem, i);
        if (i > 0) {
            EXPECT_EQ(RankLadder::row(i).from, RankLadder::row(i - 1).to + 1) << "gap or overlap before row " << i;
        }
    }
}
