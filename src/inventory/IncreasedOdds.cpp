/*
 * Keeps the mode flag and the gold balance in the preferences while the items live in the save
 * file. Switching off touches both in a fixed order: the items are valued while they still exist,
 * their deletion is committed, and only then are the flag and the balance rewritten. A failed
 * commit therefore leaves both sides as they were.
 */
#include "inventory/IncreasedOdds.h"

#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "handover/MainMenuController.h"
#include "handover/TovrinAnalytics.h"
#include "items/InventoryItem.h"
#include "items/SellItem.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

bool IncreasedOdds::isOn() { return engine::Preferences::instance().getInt("IncreasedOdds", 0) == 1; }

float IncreasedOdds::priceOfInventory(SaveFile& database)
{
    float sum = 0.0f;
    std::optional<std::vector<std::string>> keys;
    // With a closed file the keys stay empty and the result is the gold balance alone.
    if (database.IsOpen())
        keys = database.GetKeys();
    if (keys) {
        SellItem::startUp();
        for (const std::string& key : *keys) {
            std::optional<InventoryItem> item;
            try {
                item = database.Get<InventoryItem>(key);
            } catch (const std::exception& error) {
                // An unreadable entry adds nothing to the value, yet switchOff still deletes it
                // because it works from the plain key list.
                engine::Log::warning("\"" + key + "\" is not a readable item and adds nothing: " + error.what());
                continue;
            }
            if (!item)
                continue;
            const std::string& gun = InventoryItem::text(item->gun_name);
            const std::string& skin = InventoryItem::text(item->skin_name);
            for (const SoldItem& row : SellItem::items()) {
                if (row.gun_key == gun && row.skin_key == skin) {
                    sum += row.price;
                    // Stopping at the first match keeps duplicate price rows from counting an item
                    // twice.
                    break;
                }
            }
        }
    }
    return sum + engine::Preferences::instance().getFloat("gold", 0.0f);
}

void IncreasedOdds::switchOn()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setInt("IncreasedOdds", 1);
    preferences.save();
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
}

bool IncreasedOdds::switchOff(SaveFile& database)
{
    if (!database.IsOpen()) {
        engine::Log::error("The inventory is closed: the increased odds stay on.");
        return false;
    }
    const float value = priceOfInventory(database);
    std::optional<std::vector<std::string>> keys = database.GetKeys();
    if (!keys)
        return false;
    SaveBatch batch;
    for (const std::string& key : *keys)
        batch.Delete(key);
    if (!database.Commit(batch))
        return false;
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setInt("IncreasedOdds", 0);
    // This replaces the balance instead of adding to it, since the value already contains the old
    // gold: items worth 300 plus 100 gold leave 200.
    preferences.setFloat("gold", value * 0.5f);
    preferences.save();
    handover::MainMenuController::shouldUpdate = true;
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsDecreased");
    return true;
}
