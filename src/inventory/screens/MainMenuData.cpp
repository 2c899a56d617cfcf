/*
 * Stores a changed selection before notifying, so the callback finds the new state.
 */
#include "inventory/screens/MainMenuData.h"

void MainMenuData::Selected(bool value)
{
    if (value == _selected)
        return;
    _selected = value;
    if (selectedChanged)
        selectedChanged(value);
}
