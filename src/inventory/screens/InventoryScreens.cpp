/*
 * Adds the component types of the inventory, crafting, market and selling screens to the registry
 * it is given, in a single pass. Each type goes in as a template argument paired with a string
 * name, which is why the header of each class is included above. The function keeps no state of
 * its own and creates no component; it only passes types and names on to the registry.
 */
#include "inventory/screens/InventoryScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "inventory/screens/ClearDatabase.h"
#include "inventory/screens/CraftCellView.h"
#include "inventory/screens/CraftController.h"
#include "inventory/screens/CrawfRowCelller.h"
#include "inventory/screens/InventoryRecycler.h"
#include "inventory/screens/InventoryTopController.h"
#include "inventory/screens/LockedPanelController.h"
#include "inventory/screens/OddsButtonsSwitcher.h"
#include "inventory/screens/OddsImprovePanelController.h"
#include "inventory/screens/MainMenuCellView.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/MainMenuRowCellView.h"
#include "inventory/screens/BuyItemController.h"
#include "inventory/screens/MarketItemController.h"
#include "inventory/screens/MarketRecycler.h"
#include "inventory/screens/MarketSkinsgenerator.h"
#include "inventory/screens/MyCellView.h"
#include "inventory/screens/MyController.h"
#include "inventory/screens/MyRowCellView.h"
#include "inventory/screens/RemoveALlNewController.h"
#include "inventory/screens/SellAllItems.h"
#include "inventory/screens/SellPanelController.h"
#include "inventory/screens/SpawnMenuSelector.h"
#include "inventory/screens/StickersPanelController.h"
#include "inventory/screens/UniversalInvenoryMenuControler.h"

void InventoryScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // The names are plain strings that repeat the class names letter for letter, odd spellings
    // included. The compiler does not compare the two, so renaming a class leaves its string as it
    // was.
    registry.add<LockedPanelController>("LockedPanelController");
    registry.add<OddsButtonsSwitcher>("OddsButtonsSwitcher");
    registry.add<OddsImprovePanelController>("OddsImprovePanelController");
    // The one entry that passes an execution order; the value comes from the class itself, so
    // change it there. The other entries rely on the default of add.
    registry.add<MainMenuController>("MainMenuController", MainMenuController::kExecutionOrder);
    registry.add<MainMenuCellView>("MainMenuCellView");
    registry.add<MainMenuRowCellView>("MainMenuRowCellView");
    registry.add<UniversalInvenoryMenuControler>("UniversalInvenoryMenuControler");
    registry.add<InventoryTopController>("InventoryTopController");
    registry.add<RemoveALlNewController>("RemoveALlNewController");
    registry.add<ClearDatabase>("ClearDatabase");
    registry.add<InventoryRecycler>("InventoryRecycler");
    registry.add<SellPanelController>("SellPanelController");
    registry.add<SellAllItems>("SellAllItems");
    // The picker's controller, cell and row slot are separate component types, so each needs an
    // entry of its own.
    registry.add<CraftController>("CraftController");
    registry.add<CraftCellView>("CraftCellView");
    registry.add<CrawfRowCelller>("CrawfRowCelller");
    registry.add<StickersPanelController>("StickersPanelController");
    registry.add<MyController>("MyController");
    registry.add<MyCellView>("MyCellView");
    registry.add<MyRowCellView>("MyRowCellView");
    registry.add<BuyItemController>("BuyItemController");
    registry.add<MarketSkinsgenerator>("MarketSkinsgenerator");
    registry.add<MarketItemController>("MarketItemController");
    registry.add<MarketRecycler>("MarketRecycler");
    registry.add<SpawnMenuSelector>("SpawnMenuSelector");
}
