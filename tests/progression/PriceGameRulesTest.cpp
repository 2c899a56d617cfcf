/*
 * Checks the price guessing game: how a finished round changes the balance, and how a round of
 * four items is drawn. drawRound takes its rows from a callback, so the tests can hand it a
 * random, cycling or empty source and count the calls. Clashing rows are skipped and drawn again,
 * up to a fixed number of draws.
 */
#include "engine/services/RandomSource.h"
#include "progression/PriceGameRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Rarity is the same for each row, so key, skin and price are what tell rows apart here.
InventoryItemSolid row(const std::string& key, const std::string& skin, float price)
{
    InventoryItemSolid item;
    item.Key = key;
    item.SkinName = skin;
    item.Price = price;
    item.Rarity = "r";
    return item;
}

} // namespace

// The stake is the dearest price minus the cheapest, 99 - 12.5 = 86.5. From a balance of 100 a
// loss leaves 13.5, and from 10.3 a loss of 25 stops at 0.
TEST(PriceGame, SettlingWinsTheSpreadAndLossesStopAtZero)
{
    const double spread = 99.0 - 12.5; // prices 12.5, 30, 45.75, 99
    EXPECT_DOUBLE_EQ(PriceGameRules::settle(0, spread, true), 86.5);
    EXPECT_DOUBLE_EQ(PriceGameRules::settle(0, spread, false), 0.0);
    EXPECT_DOUBLE_EQ(PriceGameRules::settle(100, spread, false), 13.5);
    EXPECT_DOUBLE_EQ(PriceGameRules::settle(10.3, 25, false), 0.0);
    EXPECT_DOUBLE_EQ(PriceGameRules::settle(0, 33.25, true), 33.2) << "one decimal, ties to even";
}

TEST(PriceGame, RoundsNeverHoldEqualPricesOrEqualKeys)
{
    // A catalog full of clashes: same keys at several prices, several keys at one price.
    std::vector<InventoryItemSolid> catalog = {row("ak", "red", 12.5f),  row("ak", "red", 30.0f),
                                               row("m4", "blue", 12.5f), row("m4", "blue", 45.75f),
                                               row("usp", "kill", 99.0f), row("awp", "dot", 30.0f),
                                               row("g22", "fade", 60.0f)};
    // Whichever rows come first, four can always be completed. The usp and g22 rows clash with
    // nothing, and the other five always yield at least two that fit together. A missing result
    // would therefore mean the draws ran out.
    engine::RandomSource random(5);
    for (int round = 0; round < 500; ++round) {
        auto chosen = PriceGameRules::drawRound(
            [&]() -> const InventoryItemSolid* { return &catalog[size_t(random.range(0, int(catalog.size())))]; });
        ASSERT_TRUE(chosen.has_value());
        ASSERT_EQ(chosen->size(), 4u);
        // Sets drop duplicates, so a size of 4 proves that all four values differ.
        std::set<float> prices;
        std::set<std::string> keys;
        for (const InventoryItemSolid& item : *chosen) {
            prices.insert(item.Price);
            keys.insert(item.Key + "/" + item.SkinName);
        }
        EXPECT_EQ(prices.size(), 4u) << "round " << round;
        EXPECT_EQ(keys.size(), 4u) << "round " << round;
    }
}

// Cycling shows all three rows within the first three draws, and no later draw can supply a
// fourth. The call count proves the loop ends at kMaxDraws. A null row uses up a draw too,
// otherwise an empty range would loop forever.
TEST(PriceGame, TooFewDistinctRowsGiveUpInsteadOfHanging)
{
    std::vector<InventoryItemSolid> catalog = {row("ak", "red", 12.5f), row("m4", "blue", 30.0f),
                                               row("usp", "kill", 99.0f)};
    int draws = 0;
    auto chosen = PriceGameRules::drawRound([&]() -> const InventoryItemSolid* {
        return &catalog[size_t(draws++ % int(catalog.size()))];
    });
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(draws, PriceGameRules::kMaxDraws);

    int empty = 0;
    EXPECT_FALSE(PriceGameRules::drawRound([&]() -> const InventoryItemSolid* {
                     ++empty;
                     return nullptr;
                 }).has_value())
        << "a catalog with no row in range";
    EXPECT_EQ(empty, PriceGameRules::kMaxDraws);
}
