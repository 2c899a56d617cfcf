/*
 * Draws a round of distinct cards and settles the running winnings after a guess.
 */
#include "progression/PriceGameRules.h"

#include "progression/Money.h"

#include <algorithm>

std::optional<std::vector<InventoryItemSolid>>
PriceGameRules::drawRound(const std::function<const InventoryItemSolid*()>& draw)
{
    std::vector<InventoryItemSolid> chosen;
    // The limit ends the loop when the source has too few fitting rows; null and clashing draws
    // also use up an attempt.
    for (int i = 0; i < kMaxDraws && int(chosen.size()) < kCards; ++i) {
        const InventoryItemSolid* row = draw();
        if (!row)
            continue;
        // Equal prices clash too, so two cards in a round differ in price.
        bool clash = std::any_of(chosen.begin(), chosen.end(), [row](const InventoryItemSolid& other) {
            return (other.Key == row->Key && other.SkinName == row->SkinName) || other.Price == row->Price;
        });
        if (!clash)
            chosen.push_back(*row);
    }
    if (int(chosen.size()) < kCards)
        return std::nullopt;
    return chosen;
}

double PriceGameRules::settle(double wonCount, double difference, bool won)
{
    // A loss stops at zero: 3.0 with a difference of 4.5 gives 0.0, while a win gives 7.5.
    double next = won ? wonCount + difference : std::max(wonCount - difference, 0.0);
    return Money::roundTenthsToEven(next);
}
