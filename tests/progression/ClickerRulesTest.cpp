/*
 * Pins the clicker's rates and upgrade prices to tables of expected values, so a change of balance
 * in the rules must be made here as well.
 */
#include "progression/ClickerRates.h"
#include "progression/UpgradePrices.h"

#include <gtest/gtest.h>

TEST(ClickerRates, FollowTheLevels)
{
    struct Case {
        int level;
        double coins;
        double gold;
        int tapsPerPoint;
    };
    // Each level adds 0.1 coins and 0.1 gold and takes off 5 taps: level 3 gives 0.8, 0.3 and 20.
    // Steps of 0.1 are not exact in binary, hence the comparison with a small tolerance.
    const Case cases[] = {{0, 0.5, 0.0, 35}, {1, 0.6, 0.1, 30}, {2, 0.7, 0.2, 25},
                          {3, 0.8, 0.3, 20}, {4, 0.9, 0.4, 15}, {5, 1.0, 0.5, 10}};
    for (const Case& c : cases) {
        ClickerRates rates = ClickerRates::of(c.level, c.level, c.level, c.level);
        EXPECT_DOUBLE_EQ(rates.coinsPerTap, c.coins) << "level " << c.level;
        EXPECT_DOUBLE_EQ(rates.goldPerTap, c.gold) << "level " << c.level;
        EXPECT_EQ(rates.tapsPerRankPoint, c.tapsPerPoint) << "level " << c.level;
        EXPECT_EQ(rates.autoTapsPerBurst, c.level);
    }
}

TEST(UpgradePrices, TableByTypeAndLevelStopsAtFive)
{
    struct Case {
        const char* type;
        int level;
        std::optional<int> next;
    };
    // No price comes back for three reasons: the level is already 5, the type is unknown, or the
    // level is negative.
    const Case cases[] = {
        {"c", 0, 1000}, {"c", 4, 2000}, {"c", 5, std::nullopt}, {"g", 0, 5000}, {"g", 4, 15000},
        {"m", 0, 250},  {"m", 3, 1000}, {"a", 2, 1000},         {"i", 4, 1750}, {"x", 0, std::nullopt},
        {"c", -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradePrices::nextPrice(c.type, c.level), c.next) << c.type << " at " << c.level;
    EXPECT_EQ(UpgradePrices::price("c", 5), 2500) << "the last column is only shown";
    EXPECT_EQ(UpgradePrices::price("g", 6), std::nullopt);
}
