#include "inventory/screens/InventoryScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "inventory/screens/LockedPanelController.h"

void InventoryScreens::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<LockedPanelController>("LockedPanelController");
}
