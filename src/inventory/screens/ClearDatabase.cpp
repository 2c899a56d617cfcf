/*
 * Deletes the stored entries one key at a time when its button is clicked or its registered method
 * is called.
 */
#include "inventory/screens/ClearDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "store/SaveFile.h"

void ClearDatabase::describe(engine::ComponentType::Builder<ClearDatabase>& type)
{
    type.method("cleardatabase", &ClearDatabase::cleardatabase);
}

void ClearDatabase::start()
{
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        auto self = handleAs<ClearDatabase>();
        // The listener holds a handle instead of this, so a click after the component is gone does
        // nothing.
        button->onClick.addListener([self] {
            if (ClearDatabase* owner = self.get())
                owner->cleardatabase();
        });
    }
}

void ClearDatabase::cleardatabase()
{
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    // The loop walks its own list of keys, taken before the first deletion, so deleting does not
    // disturb it. If no list can be had, nothing is deleted.
    for (const std::string& key : database.GetKeys().value_or(std::vector<std::string>{})) {
        engine::Log::info(key);
        database.Delete(key);
    }
}
