#pragma once

#include "items/InventoryItemSolid.h"

#include <functional>
#include <optional>
#include <vector>

// The rounds of the price-guessing game: four catalog rows with different
// prices, and the winnings of a visit.
class PriceGameRules {
public:
    static constexpr int kCards = 4;
    static constexpr int kMaxDraws = 1000;

    // Draws rows until four are chosen, dropping a row whose keys or price a
    // chosen one already has. Gives up (nothing) after kMaxDraws draws; a
    // draw that finds no row counts as one.
    static std::optional<std::vector<InventoryItemSolid>>
    drawRound(const std::function<const InventoryItemSolid*()>& draw);

    // The winnings after a round whose prices span `difference`: a win adds
    // it, a loss takes it away but not below 0; kept at one decimal, ties to
    // even.
    static double settle(double wonCount, double difference, bool won);
};
