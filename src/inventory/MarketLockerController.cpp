/*
 * Remembers unlocked pairs as string preferences; writing and reading build the key through the
 * same helper, so they agree.
 */
#include "inventory/MarketLockerController.h"

#include "engine/services/Preferences.h"

namespace {

std::string markKey(const std::string& gunKey, const std::string& skinKey)
{
    // Marks already saved are found only while this format stays the same.
    return gunKey + skinKey + "WasInInventory";
}

} // namespace

void MarketLockerController::unlockItem(const std::string& gunKey, const std::string& skinKey)
{
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.setString(markKey(gunKey, skinKey), "true");
    preferences.save();
}

bool MarketLockerController::isItemUlocked(const std::string& gunKey, const std::string& skinKey)
{
    return engine::Preferences::instance().getString(markKey(gunKey, skinKey)) == "true";
}
