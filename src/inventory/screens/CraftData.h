#pragma once

#include "inventory/screens/MainMenuData.h"

// One entry of the item picker: the stored item and a selection flag that
// nothing sets, the same record the inventory grid lists. The picker's own
// selection lives in CraftController::selectedItems.
class CraftData : public MainMenuData {};
