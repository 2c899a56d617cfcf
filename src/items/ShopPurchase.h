#pragma once

#include "items/InventoryItem.h"

#include <string>

namespace Orlindel::Tallybook {
class SaveFile;
}

// Buying containers or fragments in the shop: the model side of one offer
// tile. Main thread only.
class ShopPurchase {
public:
    // What one offer sells.
    struct Offer {
        std::string field = "gold";    // preference of the paying balance, "gold" or "coins"
        std::string casecollectrion;   // collection sold ("brimhold 2" for fragments)
        bool isitbox = false;          // boxes, else cases
        bool isitsitckerpack = false;  // sticker packs
        std::string fragmentRarity;    // rarity word of the fragments sold, "" for containers
        float caseprice = 0.0f;        // unit price
    };

    enum class Outcome {
        Bought,        // stored (all, or as many as the file took) and charged for those
        ShortBalance,  // the balance is below the cost; nothing changed
        StoreClosed,   // the inventory is closed; nothing changed
    };

    struct Result {
        Outcome outcome = Outcome::StoreClosed;
        int stored = 0; // units stored and charged
    };

    // The preference that counts the containers of `collection` bought.
    static std::string counterKey(const std::string& collection);

    // The balance in `offer.field` is below count × price.
    static bool isShort(const Offer& offer, int count);

    // The item the buy panel previews for `offer`.
    static InventoryItem previewItem(const Offer& offer);

    // Buys `count` units of `offer` into `database`. Containers are stored one
    // by one under the next running number whose key is free (a stored gift
    // is never replaced), the counter written before each store; a store that
    // fails ends the loop. Fragments join the stack of their rarity. Only the
    // units stored are charged: the balance, the day's total through
    // handover::GoldTracker, and one "allItemsCount" per container. Then the
    // grid refresh is raised and the banner posted.
    static Result buy(Orlindel::Tallybook::SaveFile& database, const Offer& offer, int count);
};
