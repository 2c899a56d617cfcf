#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemSolid.h"

#include <optional>
#include <vector>

namespace engine {
class Text;
}

// The offers of the market's buy panel: each opening makes 35 offers of the
// skin in SellPanelController::temp from imaginary sellers, sorted by price,
// as cards copied from `itemPrefab` under `container`. The cards remove
// themselves when the panel closes, so each opening has a fresh set.
class MarketSkinsgenerator : public engine::Component {
public:
    std::optional<InventoryItem> gunItem;
    InventoryItemSolid itemWithPrice;
    std::vector<InventoryItem> itemVariants;
    std::vector<float> itemPrices;
    engine::ObjectHandle itemPrefab;
    engine::ObjectHandle container;
    engine::ObjectHandle bonusPanel;
    engine::ObjectHandle buyFragmentPanel;
    engine::Handle<engine::Text> countOfPropositions;

    static void describe(engine::ComponentType::Builder<MarketSkinsgenerator>& type);

    // Generates the offers of gunItem (MarketOffers) into itemVariants and
    // itemPrices, in generation order. False (logged) when the catalog has
    // no row for the skin.
    bool initVariants();
    // Orders itemVariants and itemPrices by price, equal prices in
    // generation order.
    void sortByPrice();
    // A card for `item` offered at `price`, under `container`.
    void createCopies(const InventoryItem& item, float price);

protected:
    void onEnable() override;
};
