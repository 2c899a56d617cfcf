/*
 * Runs a tap entirely on stored preferences, so its progress lives there and not in the object. A
 * tap first makes sure a free item is chosen, then advances the counters, may run a burst of
 * automatic taps by calling itself, and then settles the rank point, the pay and the item. The two
 * item keys link the steps: chooseNextItem fills them ahead of time, and giveGun reads and clears
 * them when the circle of taps is complete.
 */
#include "progression/Clicker.h"

#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "handover/ClickingController.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "progression/ClickerRates.h"
#include "progression/Money.h"

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "store/SaveFile.h"

namespace {

const char* const kGunKey = "nameOfGunGivingInClicks";
const char* const kSkinKey = "nameOfSkinGivingInClicks";

} // namespace

Clicker::Result Clicker::click(bool isAuto)
{
    Result result;
    tap(isAuto, result);
    return result;
}

// Adds to the caller's result instead of returning its own, so the nested taps of a burst count in
// the same taps total. The depth stays at two, because an automatic tap cannot start another
// burst.
void Clicker::tap(bool isAuto, Result& result)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    const ClickerRates rates = ClickerRates::stored();
    ++result.taps;

    chooseNextItem();
    preferences.increment("totalAmountOfClicks");
    preferences.increment("clicked_in_circle");
    preferences.increment("total_clicks");

    // The isAuto test comes first, so automatic taps do not advance this counter. The counter
    // restarts at 30 even when the level gives no automatic taps.
    if (!isAuto && preferences.increment("auto_clicks") >= ClickerRates::kManualTapsPerBurst) {
        preferences.setInt("auto_clicks", 0);
        if (rates.autoTapsPerBurst > 0) {
            result.burst = true;
            for (int i = 0; i < rates.autoTapsPerBurst; ++i)
                tap(true, result);
        }
    }

    // Burst taps count here too. The test is >= because an upgrade can lower the threshold below
    // the running count: at 32 taps, a drop from 35 to 30 gives the point on the next tap.
    if (preferences.increment("clicks_for_mmr") >= rates.tapsPerRankPoint) {
        preferences.setInt("clicks_for_mmr", 0);
        preferences.increment("currentrank");
        handover::ClickingController::need_to_update_mmr = true;
        result.rankPointGained = true;
    }

    if (preferences.getInt("upgradeTypeg", 0) > 0)
        Money::earnGold(rates.goldPerTap);
    Money::earnCoins(rates.coinsPerTap);

    // Read again because a burst may have moved or reset the counter. From 98, this tap makes 99
    // and a burst of 5 reaches 100, gives the item, resets and ends at 4, so the outer tap gives
    // nothing more.
    if (preferences.getInt("clicked_in_circle", 0) >= ClickerRates::kTapsPerItem) {
        preferences.setInt("clicked_in_circle", 0);
        // Assigned only on success, so a failed grant does not erase an item the burst already
        // stored.
        if (auto item = giveGun())
            result.granted = item;
    }
}

void Clicker::chooseNextItem()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // One filled key is enough to keep the current choice; giveGun clears both keys, which lets
    // the next tap choose again.
    if (!preferences.getString(kGunKey).empty() || !preferences.getString(kSkinKey).empty())
        return;
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    const InventoryItemSolid* row = catalog ? catalog->getRandomInventoryItemTillSomePrice(10, 100) : nullptr;
    if (!row)
        return;
    preferences.setString(kGunKey, row->Key);
    preferences.setString(kSkinKey, row->SkinName);
}

std::optional<InventoryItem> Clicker::giveGun()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    const std::string gun = preferences.getString(kGunKey);
    const std::string skin = preferences.getString(kSkinKey);
    // Cleared before the checks below, so each early return also leaves the keys empty and an item
    // that cannot be given is not tried again.
    preferences.setString(kGunKey, "");
    preferences.setString(kSkinKey, "");

    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    const InventoryItemSolid* row =
        gun.empty() || skin.empty() || !catalog ? nullptr : catalog->getInventoryItemByKeys(gun, skin);
    if (!row) {
        engine::Log::warning("The clicker's free item " + gun + " " + skin + " is not in the catalog; nothing given");
        return std::nullopt;
    }
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    // The id must be free under the same weapon key that Set uses below, so both build it from the
    // id and row->Key.
    std::optional<int64_t> id =
        SaveKeys::newItemId(database, [&row](int64_t time) { return SaveKeys::weapon(time, row->Key); });
    if (!id)
        return std::nullopt;
    InventoryItem item(true, false, false, false, false, row->Collection, 0, row->Rarity, row->Key, row->SkinName, *id,
                       engine::Clock::newTruetime(), false, 0, std::string(), std::string(), std::string(),
                       std::string());
    engine::Log::info(item.SerializeToString(item));
    database.Set(SaveKeys::weapon(*id, row->Key), item);
    // Posted only after the item is stored, so the banner does not announce an item that was not
    // given.
    handover::TopSliderController::item = item;
    handover::TopSliderController::isbuyed = true;
    handover::MainMenuController::shouldUpdate = true;
    return item;
}
