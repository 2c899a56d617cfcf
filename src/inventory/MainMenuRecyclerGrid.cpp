#include "inventory/MainMenuRecyclerGrid.h"

#include "inventory/MarketLockerController.h"
#include "items/InventoryStoreHook.h"

std::unique_ptr<Orlindel::Tallybook::SaveFile> MainMenuRecyclerGrid::database;

Orlindel::Tallybook::SaveFile& MainMenuRecyclerGrid::getDatabase()
{
    installHooks();
    if (!database)
        database = std::make_unique<Orlindel::Tallybook::SaveFile>("inventory");
    return *database;
}

void MainMenuRecyclerGrid::installHooks()
{
    InventoryStoreHook::setProvider([]() { return database.get(); });
    Orlindel::Tallybook::SaveFile::SetNamelessUnlockHook(&MarketLockerController::unlockItem);
}
