#pragma once

#include "inventory/screens/SelectableEntry.h"
#include "items/InventoryItem.h"

// One entry of the inventory grid: the stored item.
class MainMenuData : public SelectableEntry<InventoryItem> {};
