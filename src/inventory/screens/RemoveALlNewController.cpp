/*
 * Keeps a "seen" mark per stored item in the preferences, under the item's truetime written as a
 * decimal string. Enabling the object takes a snapshot of the store's keys, and both the check for
 * the button and the marking walk that snapshot while reading the items afresh. After marking, a
 * shared flag in MainMenuController is raised and the panel is hidden.
 */
#include "inventory/screens/RemoveALlNewController.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/InventoryItem.h"
#include "store/SaveFile.h"

#include <exception>
#include <optional>

namespace {
// The stored item of `key`; none (logged) when it cannot be read.
std::optional<InventoryItem> storedItem(Orlindel::Tallybook::SaveFile& database, const std::string& key)
{
    // Catching here limits a bad entry to itself: the loops over the keys skip it and go on with
    // the next one.
    try {
        return database.Get<InventoryItem>(key);
    } catch (const std::exception& error) {
        engine::Log::warning("RemoveALlNewController: the entry \"" + key + "\" cannot be read (" + error.what() + ")");
        return std::nullopt;
    }
}
} // namespace

void RemoveALlNewController::describe(engine::ComponentType::Builder<RemoveALlNewController>& type)
{
    type.field("Panel", &RemoveALlNewController::Panel);
    type.method("RemoveAllNew", &RemoveALlNewController::RemoveAllNew);
    type.method("HidePanel", &RemoveALlNewController::HidePanel);
}

void RemoveALlNewController::onEnable()
{
    InitPanel();
}

void RemoveALlNewController::InitPanel()
{
    // The inventory handle lives for the whole process, so the pointer stays good.
    database = &handover::MainMenuRecyclerGrid::getDatabase();
    // When the store gives no key list, an empty one is used, which leaves the button untappable.
    keys = database->GetKeys().value_or(std::vector<std::string>{});
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button)
        return;
    button->interactable = CheckIfCanRemoveNew();
    auto self = handleAs<RemoveALlNewController>();
    // InitPanel() runs at each enable, so the listener is replaced; adding one each time would
    // pile up handlers.
    button->onClick.replaceListener([self] {
        if (RemoveALlNewController* controller = self.get())
            controller->RemoveAllNew();
    });
}

bool RemoveALlNewController::CheckIfCanRemoveNew()
{
    if (!database)
        return false;
    auto& preferences = engine::Preferences::instance();
    // An absent preference reads as 0 and counts as unseen. For truetime 1234 the name looked up
    // is "1234". The first unseen item settles the answer, so later entries are not read.
    for (const std::string& key : keys)
        if (std::optional<InventoryItem> item = storedItem(*database, key))
            if (preferences.getInt(std::to_string(item->truetime), 0) == 0)
                return true;
    return false;
}

void RemoveALlNewController::RemoveAllNew()
{
    if (database) {
        auto& preferences = engine::Preferences::instance();
        // Writing 1 again for an item already seen changes nothing, so no check is needed. Items
        // sharing a truetime share one mark.
        for (const std::string& key : keys)
            if (std::optional<InventoryItem> item = storedItem(*database, key))
                preferences.setInt(std::to_string(item->truetime), 1);
    }
    handover::MainMenuController::shouldUpdate = true;
    HidePanel();
}

void RemoveALlNewController::HidePanel()
{
    if (engine::GameObject* panel = Panel.get())
        panel->setActive(false);
}
