/*
 * Registers the market's unlock function with the save file as a callback.
 */
#include "inventory/MainMenuRecyclerGrid.h"

#include "inventory/MarketLockerController.h"

void MainMenuRecyclerGrid::installHooks()
{
    Orlindel::Tallybook::SaveFile::SetNamelessUnlockHook(&MarketLockerController::unlockItem);
}
