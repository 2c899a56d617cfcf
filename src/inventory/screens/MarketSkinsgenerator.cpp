/*
 * Turns the skin waiting in SellPanelController::temp into a set of offer cards each time the
 * component is enabled. onEnable copies that skin, lets initVariants fill one list of items and
 * one of prices, sorts both together and then makes a card per entry. Index i of itemVariants and
 * of itemPrices is the same offer throughout, so code that reorders or removes entries must change
 * both lists alike. With no waiting skin or no catalog row it stops before any card is made.
 */
#include "inventory/screens/MarketSkinsgenerator.h"

#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Text.h"
#include "handover/SellPanelController.h"
#include "inventory/MarketOffers.h"
#include "inventory/screens/MarketItemController.h"
#include "items/InventoryItemsController.h"
#include "items/StickersController.h"

void MarketSkinsgenerator::describe(engine::ComponentType::Builder<MarketSkinsgenerator>& type)
{
    type.field("itemPrefab", &MarketSkinsgenerator::itemPrefab)
        .field("container", &MarketSkinsgenerator::container)
        .field("bonusPanel", &MarketSkinsgenerator::bonusPanel)
        .field("buyFragmentPanel", &MarketSkinsgenerator::buyFragmentPanel)
        .field("countOfPropositions", &MarketSkinsgenerator::countOfPropositions);
}

void MarketSkinsgenerator::onEnable()
{
    gunItem = handover::SellPanelController::temp;
    if (!gunItem)
        return;
    // These handles are static in the card class, so they are set once, before the first card is
    // copied, and createCopies need not pass them on.
    MarketItemController::bonusPanel = bonusPanel;
    MarketItemController::buyFragmentPanel = buyFragmentPanel;
    if (!initVariants())
        return;
    sortByPrice();
    for (size_t i = 0; i < itemVariants.size(); ++i)
        createCopies(itemVariants[i], itemPrices[i]);
    if (engine::Text* label = countOfPropositions.get())
        label->text = std::to_string(itemVariants.size()) + " " + engine::Localization::text("offers");
}

bool MarketSkinsgenerator::initVariants()
{
    itemVariants.clear();
    itemPrices.clear();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    const std::string& gun = InventoryItem::text(gunItem->gun_name);
    const std::string& skin = InventoryItem::text(gunItem->skin_name);
    const InventoryItemSolid* row = catalog ? catalog->getInventoryItemByKeys(gun, skin) : nullptr;
    if (!row) {
        engine::Log::warning("MarketSkinsgenerator: the catalog has no row for \"" + gun + "\" \"" + skin +
                             "\"; no offers are shown");
        return false;
    }
    itemWithPrice = *row;
    const bool takesStickers = StickersController::checkIfCanApplySticker(gun);
    for (MarketOffers::Offer& offer :
         MarketOffers::initVariants(*gunItem, *row, takesStickers, *catalog, engine::RandomSource::system())) {
        // Item and price are appended in the same step, which keeps the indexes of the two lists
        // matched.
        itemVariants.push_back(std::move(offer.item));
        itemPrices.push_back(offer.price);
    }
    return true;
}

void MarketSkinsgenerator::sortByPrice()
{
    // Pairs the lists up so that one sort moves an item and its price together, then splits them
    // again. The loop stops at the shorter list.
    std::vector<MarketOffers::Offer> offers;
    offers.reserve(itemVariants.size());
    for (size_t i = 0; i < itemVariants.size() && i < itemPrices.size(); ++i)
        offers.push_back({std::move(itemVariants[i]), itemPrices[i]});
    MarketOffers::sortByPrice(offers);
    itemVariants.clear();
    itemPrices.clear();
    for (MarketOffers::Offer& offer : offers) {
        itemVariants.push_back(std::move(offer.item));
        itemPrices.push_back(offer.price);
    }
}

void MarketSkinsgenerator::createCopies(const InventoryItem& item, float price)
{
    engine::GameObject* prefab = itemPrefab.get();
    engine::GameObject* parent = container.get();
    if (!prefab || !parent) {
        engine::Log::warning("MarketSkinsgenerator: the offer card needs its template and container");
        return;
    }
    engine::GameObject* copy = engine::GameObject::instantiate(*prefab, parent);
    auto* card = copy ? copy->getComponent<MarketItemController>() : nullptr;
    if (!card) {
        engine::Log::warning("MarketSkinsgenerator: the offer card template has no MarketItemController");
        // A copy without the controller could show no offer, so it is removed from the container
        // again.
        if (copy)
            engine::Object::destroy(copy);
        return;
    }
    // Item and price are written before the activation, so code that runs when an inactive
    // template's copy wakes up can already read them.
    card->gunItem = InventoryItem::weaponCopy(item);
    card->gunPrice = price;
    copy->setActive(true);
}
