/*
 * Moves items and gold against each other, with the items in the save file and the gold in the
 * preferences. Each operation checks its conditions, commits one batch to the save file, and only
 * then changes the gold, raises the refresh flag and saves the preferences. Both kinds of purchase
 * share one routine and differ only in the function that builds the stored item. Selling
 * everything first collects the priced keys and then deletes exactly those.
 */
#include "inventory/ItemSale.h"

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuController.h"
#include "handover/TopSliderController.h"
#include "items/SaveKeys.h"
#include "items/SellItem.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

namespace {

// Changes the balance without saving it, so callers must save the preferences afterwards. A
// negative amount charges the player.
void addGold(float amount)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setFloat("gold", preferences.getFloat("gold", 0.0f) + amount);
}

// The item a purchase of the market entry `entry` stores under `id`.
InventoryItem boughtItem(const InventoryItem& entry, int64_t id)
{
    const std::string& gun = InventoryItem::text(entry.gun_name);
    // A container is built without passing the StatTrack flag, and its two type flags come from
    // the weapon key alone, not from the flags of the entry.
    if (gun == "case" || gun == "box")
        return InventoryItem(false, gun == "case", gun == "box", entry.collection, entry.skin_index, entry.skinrarity,
                             entry.gun_name, entry.skin_name, id, engine::Clock::newTruetime());
    return InventoryItem(true, false, false, entry.collection, entry.skin_index, entry.skinrarity, entry.gun_name,
                         entry.skin_name, id, engine::Clock::newTruetime(), entry.st);
}

// The item a purchase of the offer card `offer` stores under `id`: the offer
// itself with its stickers and pattern, or a bare container for a "case" or
// "box" offer.
InventoryItem boughtOffer(const InventoryItem& offer, int64_t id)
{
    const std::string& gun = InventoryItem::text(offer.gun_name);
    if (gun == "case" || gun == "box")
        return boughtItem(offer, id);
    InventoryItem bought = InventoryItem::weaponCopy(offer);
    // The id goes into the time field, the same field purchase varies while looking for a free
    // key. Without a new one the copy would keep the id of the offer.
    bought.time = id;
    bought.truetime = engine::Clock::newTruetime();
    return bought;
}

} // namespace

float ItemSale::priceOf(const InventoryItem& item) { return SellItem::getPriceOfItemWithStickers(item); }

bool ItemSale::sell(SaveFile& database, const InventoryItem& item, float sellPrice)
{
    const std::string key = SaveKeys::forItem(item);
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: \"" + key + "\" was not sold.");
        return false;
    }
    // Selling the same item twice stops here, so a second call with an outdated item cannot pay
    // again.
    if (!database.HasKey(key)) {
        engine::Log::warning("\"" + key + "\" is no longer stored: nothing was sold.");
        return false;
    }
    SaveBatch batch;
    batch.Delete(key);
    if (!database.Commit(batch))
        return false;
    // Gold is added only past the commit, because an earlier payment would remain if the deletion
    // failed.
    addGold(sellPrice);
    handover::GoldTracker::SaveDailyRichedGold(sellPrice);
    handover::MainMenuController::shouldUpdate = true;
    handover::TopSliderController::item = item;
    handover::TopSliderController::issold = true;
    engine::Preferences::instance().save();
    return true;
}

ItemSale::Purchase ItemSale::buy(SaveFile& database, const InventoryItem& item, float price)
{
    return purchase(database, item, price, boughtItem);
}

ItemSale::Purchase ItemSale::buyOffer(SaveFile& database, const InventoryItem& offer, float price)
{
    Purchase result = purchase(database, offer, price, boughtOffer);
    // The price is set only for a completed purchase, after purchase has already posted the item
    // to the banner.
    if (result == Purchase::Bought)
        handover::TopSliderController::boughtInMarketPrice = price;
    return result;
}

ItemSale::Purchase ItemSale::purchase(SaveFile& database, const InventoryItem& item, float price,
                                      InventoryItem (*storedAs)(const InventoryItem&, int64_t))
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // A price equal to the balance is accepted: 50 gold minus a price of 50 gives 0, which is not
    // below zero.
    if (preferences.getFloat("gold", 0.0f) - price < 0.0f)
        return Purchase::ShortBalance;
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: nothing was bought.");
        return Purchase::StoreFailed;
    }
    // The probe has the shape of the final item but id 0. The lambda copies it and swaps in each
    // candidate id, so the keys tested are formed from the same kind of item that will be stored,
    // container or weapon.
    const InventoryItem probe = storedAs(item, 0);
    std::optional<int64_t> id = SaveKeys::newItemId(database, [&](int64_t candidate) {
        InventoryItem keyed = probe;
        keyed.time = candidate;
        return SaveKeys::forItem(keyed);
    });
    if (!id)
        return Purchase::StoreFailed;
    // Built again with the chosen id, so the stored item and its key carry the same id.
    const InventoryItem bought = storedAs(item, *id);
    SaveBatch batch;
    batch.Set(SaveKeys::forItem(bought), bought);
    if (!database.Commit(batch))
        return Purchase::StoreFailed;
    handover::MainMenuController::shouldUpdate = true;
    preferences.increment("allItemsCount");
    addGold(-price);
    handover::GoldTracker::TakeAwayDailyRichedGold(price);
    // The banner receives the entry that was passed in, not the stored copy with its new id.
    handover::TopSliderController::item = item;
    handover::TopSliderController::isbuyed = true;
    preferences.save();
    return Purchase::Bought;
}

ItemSale::Inventory ItemSale::priceOfInventory(SaveFile& database)
{
    Inventory result;
    if (!database.IsOpen())
        return result;
    std::optional<std::vector<std::string>> keys = database.GetKeys();
    if (!keys)
        return result;
    SellItem::startUp();
    const std::vector<SoldItem>& rows = SellItem::items();
    float sum = 0.0f;
    for (const std::string& key : *keys) {
        std::optional<InventoryItem> item;
        try {
            item = database.Get<InventoryItem>(key);
        } catch (const std::exception& error) {
            engine::Log::warning("\"" + key + "\" is not a readable item and is not sold: " + error.what());
            continue;
        }
        // Containers and sticker packs are dropped by their flags; fragments are dropped further
        // down by skipping their price rows.
        if (!item || item->isitcase || item->isitbox || item->isitsitckerpack)
            continue;
        const std::string& gun = InventoryItem::text(item->gun_name);
        const std::string& skin = InventoryItem::text(item->skin_name);
        for (const SoldItem& row : rows) {
            // Skipping fragment rows means a fragment stack finds no match, so its key is not
            // collected and the stack survives sellAll.
            if (row.gun_key == "fragment" || row.gun_key != gun || row.skin_key != skin)
                continue;
            result.keys.push_back(key);
            // A StatTrack item with a row price of 12 adds 120 and a plain one at 5 adds 5. The
            // sum of 125 then pays 100 after the 0.8 share.
            sum += item->st ? row.price * 10.0f : row.price;
            break;
        }
    }
    result.total = sum * kSaleShare;
    return result;
}

std::optional<float> ItemSale::sellAll(SaveFile& database)
{
    const Inventory inventory = priceOfInventory(database);
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: nothing was sold.");
        return std::nullopt;
    }
    SaveBatch batch;
    // Only keys that contributed to the total are deleted, so items without a price row stay
    // stored.
    for (const std::string& key : inventory.keys)
        batch.Delete(key);
    if (!database.Commit(batch))
        return std::nullopt;
    addGold(inventory.total);
    handover::MainMenuController::shouldUpdate = true;
    engine::Preferences::instance().save();
    return inventory.total;
}
