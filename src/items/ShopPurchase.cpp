/*
 * Carries out a shop purchase: it checks the count, the balance and the save file, puts the units
 * into the inventory, and then charges for the number that went in. Containers are committed to
 * the save file one at a time, while fragments go through FragmentController. Preferences holds
 * both the balance and the running counters and is saved once, after the charge. The refresh flag
 * and the banner are set last, so a refused purchase does not touch them.
 */
#include "items/ShopPurchase.h"

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "handover/GoldTracker.h"
#include "handover/MainMenuController.h"
#include "handover/TopSliderController.h"
#include "items/FragmentController.h"
#include "items/SaveKeys.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

namespace {

InventoryItem containerItem(const ShopPurchase::Offer& offer, int64_t time, int64_t truetime)
{
    // A sticker pack needs the longer constructor with its fourth flag; every other offer is a box
    // or, failing that, a case.
    if (offer.isitsitckerpack)
        return InventoryItem(false, false, false, true, offer.casecollectrion, 0, std::string(), std::string(),
                             std::string(), time, truetime);
    return InventoryItem(false, !offer.isitbox, offer.isitbox, offer.casecollectrion, 0, std::string(), std::string(),
                         std::string(), time, truetime);
}

} // namespace

std::string ShopPurchase::counterKey(const std::string& collection) { return collection + "_count"; }

bool ShopPurchase::isShort(const Offer& offer, int count)
{
    // The comparison is strict, so a balance equal to the cost is enough: 3 units at 100 can be
    // bought with exactly 300.
    return engine::Preferences::instance().getFloat(offer.field, 0.0f) < static_cast<float>(count) * offer.caseprice;
}

InventoryItem ShopPurchase::previewItem(const Offer& offer)
{
    const bool fragments = !offer.fragmentRarity.empty();
    // A fragment offer that is neither box nor pack keeps the case flag and gets the gun name
    // "fragment", the pair by which SmallSkinsController::formateFullName names it after its
    // rarity word.
    return InventoryItem(false, !offer.isitbox && !offer.isitsitckerpack, offer.isitbox, offer.isitsitckerpack,
                         offer.casecollectrion, -1, FragmentController::getCorrectedRarity(offer.fragmentRarity),
                         fragments ? std::string("fragment") : std::string(),
                         fragments ? offer.fragmentRarity : std::string(), 0, 0);
}

ShopPurchase::Result ShopPurchase::buy(SaveFile& database, const Offer& offer, int count)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // Without this check a negative count would give a negative cost, which passes the balance
    // test.
    if (count < 1)
        return {Outcome::ShortBalance, 0};
    if (isShort(offer, count))
        return {Outcome::ShortBalance, 0};
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: nothing was bought in the shop.");
        return {Outcome::StoreClosed, 0};
    }

    const std::string counter = counterKey(offer.casecollectrion);
    int64_t running = preferences.getInt(counter, 0);
    int stored = 0;
    if (offer.fragmentRarity.empty()) {
        for (; stored < count; ++stored) {
            const int64_t next = SaveKeys::nextFreeCount(database, offer.casecollectrion, running);
            // With the counter moved first, no container is committed under a number the counter
            // has not reached.
            preferences.setInt(counter, static_cast<int>(next));
            SaveBatch batch;
            batch.Set(SaveKeys::container(next, offer.casecollectrion),
                      containerItem(offer, next, engine::Clock::newTruetime()));
            // Units committed earlier stay bought: with a count of 5 and the third commit failing,
            // stored is 2 and the cost covers 2.
            if (!database.Commit(batch))
                break;
            running = next;
            preferences.increment("allItemsCount");
        }
    } else {
        FragmentController::addSomeFragments(offer.fragmentRarity, count);
        stored = count;
    }
    // Only a failure of the very first commit leads here, since the fragment branch sets stored to
    // a count of at least 1.
    if (stored == 0)
        return {Outcome::StoreClosed, 0};

    const float cost = offer.caseprice * static_cast<float>(stored);
    preferences.setFloat(offer.field, preferences.getFloat(offer.field, 0.0f) - cost);
    if (offer.field == "gold")
        handover::GoldTracker::TakeAwayDailyRichedGold(cost);
    else
        handover::GoldTracker::TakeAwayDailyRichedCoins(cost);
    preferences.save();
    handover::MainMenuController::shouldUpdate = true;

    // For containers, running is the number of the last one stored; for fragments it is still the
    // counter as it was read.
    InventoryItem banner = containerItem(offer, running, engine::Clock::newTruetime());
    banner.skin_name = offer.fragmentRarity;
    if (!offer.fragmentRarity.empty())
        banner.skinrarity = FragmentController::getCorrectedRarity(offer.fragmentRarity);
    handover::TopSliderController::item = banner;
    handover::TopSliderController::casePrice = offer.caseprice;
    handover::TopSliderController::isbuyed = true;
    return {Outcome::Bought, stored};
}
