/*
 * Seeded sources are checked for range bounds, scripted values and repeatable sequences.
 */
#include "engine/services/RandomSource.h"

#include <gtest/gtest.h>

using engine::RandomSource;

TEST(RandomSourceTest, RangeIsHalfOpenAndEmptyRangeGivesMin)
{
    RandomSource r(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(RandomSourceTest, ScriptedValuesComeFirstThenTheGenerator)
{
    RandomSource a(42), b(42);
    a.script({3750, 0.5});
    EXPECT_EQ(a.range(0, 10000), 3750);
    EXPECT_DOUBLE_EQ(a.value01(), 0.5);
    EXPECT_EQ(a.scriptedLeft(), 0u);
    // b never had a script, so equal draws show that the scripted values used up no generator
    // step.
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(RandomSourceTest, SeedRepeatsTheSequence)
{
    RandomSource r(1);
    int first = r.range(0, 1'000'000'000);
    // This value is still pending when seed is called, so the match shows that seeding drops the
    // script too.
    r.script({1});
    r.seed(1);
    EXPECT_EQ(r.range(0, 1'000'000'000), first);
}
