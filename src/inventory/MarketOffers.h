#pragma once

#include "items/InventoryItem.h"

#include <vector>

class InventoryItemSolid;
class InventoryItemsController;

namespace engine {
class RandomSource;
}

// The made-up offers of one skin on the market's buy panel, and the draws
// of an offer card's withdrawal timer. Plain data: no scene object.
class MarketOffers {
public:
    static constexpr int COUNT = 35;

    struct Offer {
        InventoryItem item;
        float price = 0.0f;
    };

    // The 35 offers of `gunItem` whose catalog row is `row`, in ascending
    // price order (equal prices keep their generation order). The base price
    // P is the row price, times 10 for StatTrack. Offer 0 is the item at P;
    // stickers and fragments then vary in 1.1 P to 1.6 P, other weapons in
    // 1.1 P to 2.5 P, and a weapon that takes stickers (`takesStickers`) gets
    // 5 plain offers in 1.1 P to 1.5 P, 15 with 1 to 4 stickers drawn one by
    // one and 14 with 1 to 4 copies of one sticker, each at P plus the
    // stickers' catalog prices. Draws come from `random`; the stickers from
    // the catalog's own random pick.
    static std::vector<Offer> generate(const InventoryItem& gunItem, const InventoryItemSolid& row,
                                       bool takesStickers, const InventoryItemsController& catalog,
                                       engine::RandomSource& random);
    // The offers of generate in generation order (offer 0 first).
    static std::vector<Offer> initVariants(const InventoryItem& gunItem, const InventoryItemSolid& row,
                                           bool takesStickers, const InventoryItemsController& catalog,
                                           engine::RandomSource& random);
    // (maxMultyplier widened to double - 0.1) x r + 0.1.
    static double generateMultipler(float maxMultyplier, double r);
    // Writes `sticker`'s key into slot `stickerIndex` (0 to 3; other indices
    // write nothing) and returns its price; nullptr writes nothing and costs 0.
    static float applyStickerToGun(InventoryItem& item, int stickerIndex, const InventoryItemSolid* sticker);
    // Stable ascending order by price.
    static void sortByPrice(std::vector<Offer>& offers);

    // Seconds until a card's next withdrawal draw: 15 + 135 r.
    static float timerSeconds(double r);
    // Whether an expired timer withdraws the offer: r1 < 0.5 and r2 >= 0.5.
    static bool withdraws(double r1, double r2);
};
