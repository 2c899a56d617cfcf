/*
 * Builds the offer cards for one item: the item at its base price first, then variants with a
 * random markup or random stickers, all sorted by price. The item's kind and the position in the
 * loop decide which variant is made. The random numbers for markups and sticker counts come from
 * the caller's source, while the catalog picks the stickers.
 */
#include "inventory/MarketOffers.h"

#include "engine/services/RandomSource.h"
#include "items/InventoryItemSolid.h"
#include "items/InventoryItemsController.h"

#include <algorithm>

namespace {

float multiplied(float price, float maxMultyplier, engine::RandomSource& random)
{
    double base = static_cast<double>(price);
    return static_cast<float>(base + base * MarketOffers::generateMultipler(maxMultyplier, random.value01()));
}

} // namespace

std::vector<MarketOffers::Offer> MarketOffers::generate(const InventoryItem& gunItem, const InventoryItemSolid& row,
                                                        bool takesStickers, const InventoryItemsController& catalog,
                                                        engine::RandomSource& random)
{
    std::vector<Offer> offers = initVariants(gunItem, row, takesStickers, catalog, random);
    sortByPrice(offers);
    return offers;
}

std::vector<MarketOffers::Offer> MarketOffers::initVariants(const InventoryItem& gunItem,
                                                            const InventoryItemSolid& row, bool takesStickers,
                                                            const InventoryItemsController& catalog,
                                                            engine::RandomSource& random)
{
    const float basePrice = gunItem.st ? row.Price * 10.0f : row.Price;
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // function ends.
    const std::string& gunName = gunItem.gun_name ? *gunItem.gun_name : std::string();
    const bool stickerOrFragment = gunName == "sticker" || gunName == "fragment";

    std::vector<Offer> offers;
    offers.reserve(COUNT);
    // The unmodified item takes one place, which is why the loop runs COUNT - 1 times.
    offers.push_back({gunItem, basePrice});
    for (int i = 0; i < COUNT - 1; ++i) {
        if (stickerOrFragment) {
            offers.push_back({gunItem, multiplied(basePrice, 0.6f, random)});
        } else if (!takesStickers) {
            offers.push_back({gunItem, multiplied(basePrice, 1.5f, random)});
        } else if (i < 5) {
            // For weapons that take stickers, the first five variants carry only a markup, the
            // next fifteen draw a sticker per slot, and the rest repeat one sticker.
            offers.push_back({gunItem, multiplied(basePrice, 0.5f, random)});
        } else if (i < 20) {
            Offer offer{gunItem, basePrice};
            // The upper bound is exclusive, so this gives 1 to 4 stickers, matching the four
            // slots.
            int stickers = random.range(1, 5);
            for (int slot = 0; slot < stickers; ++slot)
                offer.price += applyStickerToGun(offer.item, slot, catalog.getRandomSticker());
            offers.push_back(std::move(offer));
        } else {
            // Drawn once outside the loop, so every filled slot shows the same sticker. If there
            // is none, the offer stays at the base price.
            const InventoryItemSolid* sticker = catalog.getRandomSticker();
            Offer offer{gunItem, basePrice};
            int stickers = random.range(1, 5);
            for (int slot = 0; slot < stickers; ++slot)
                offer.price += applyStickerToGun(offer.item, slot, sticker);
            offers.push_back(std::move(offer));
        }
    }
    return offers;
}

double MarketOffers::generateMultipler(float maxMultyplier, double r)
{
    return (static_cast<double>(maxMultyplier) - 0.1) * r + 0.1;
}

float MarketOffers::applyStickerToGun(InventoryItem& item, int stickerIndex, const InventoryItemSolid* sticker)
{
    if (!sticker)
        return 0.0f;
    InventoryItem::Text* slots[] = {&item.sticker1, &item.sticker2, &item.sticker3, &item.sticker4};
    if (stickerIndex >= 0 && stickerIndex < 4)
        *slots[stickerIndex] = sticker->SkinName;
    // The caller adds the full sticker price: a base of 40 with stickers at 3 and 5 becomes 48.
    return sticker->Price;
}

void MarketOffers::sortByPrice(std::vector<Offer>& offers)
{
    // The stable sort keeps offers of equal price in the order they were generated.
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
}

// Maps a draw from 0 to 1 onto 15 to 150 seconds; 0.5 gives 82.5.
float MarketOffers::timerSeconds(double r) { return static_cast<float>(15.0 + 135.0 * r); }

// With two independent uniform draws this is true a quarter of the time.
bool MarketOffers::withdraws(double r1, double r2) { return r1 < 0.5 && r2 >= 0.5; }
