/*
 * Runs the start-up calls of the item services in one fixed sequence, installing the store hook
 * before the item data is loaded.
 */
#include "inventory/ItemServices.h"

#include "inventory/MainMenuRecyclerGrid.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/StickersController.h"

void ItemServices::startUp()
{
    MainMenuRecyclerGrid::installHooks();
    InventoryItemsController::startUp();
    StickersController::startUp();
    PatternController::startUp();
    SellItem::startUp();
    SkinsController::init();
}
