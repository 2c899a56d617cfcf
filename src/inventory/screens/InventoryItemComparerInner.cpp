/*
 * Ranks entries by item kind, then by truetime, so a case with truetime 1 still precedes a box
 * with truetime 900.
 */
#include "inventory/screens/InventoryItemComparerInner.h"

#include "inventory/screens/MainMenuData.h"

int InventoryItemComparerInner::priorityOf(const InventoryItem& item)
{
    // Test order settles items with several flags: case and box together give 4, not 2.
    if (item.isitcase)
        return 4;
    if (item.isitsitckerpack)
        return 3;
    if (item.isitbox)
        return 2;
    return 1;
}

int InventoryItemComparerInner::Compare(const MainMenuData& x, const MainMenuData& y) const
{
    const int px = priorityOf(x.temp);
    const int py = priorityOf(y.temp);
    if (px != py)
        return px > py ? -1 : 1;
    if (x.temp.truetime != y.temp.truetime)
        return x.temp.truetime > y.temp.truetime ? -1 : 1;
    return 0;
}
