#pragma once

#include "items/InventoryItem.h"

#include <functional>
#include <string>

// One entry of the inventory grid: the stored item and a selection flag
// that nothing in the grid sets.
class MainMenuData {
public:
    InventoryItem temp;
    std::string someText;
    std::function<void(bool)> selectedChanged;

    bool Selected() const { return _selected; }
    // Stores a different value and then tells selectedChanged, when set;
    // the same value does nothing.
    void Selected(bool value);

private:
    bool _selected = false;
};
