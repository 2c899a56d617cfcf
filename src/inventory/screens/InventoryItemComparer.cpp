/*
 * Orders two items by container flag first and truetime second, so a box with truetime 5 precedes
 * a weapon with truetime 900.
 */
#include "inventory/screens/InventoryItemComparer.h"

#include "items/InventoryItem.h"

int InventoryItemComparer::Compare(const InventoryItem& x, const InventoryItem& y) const
{
    const bool xContainer = x.isitcase || x.isitbox;
    const bool yContainer = y.isitcase || y.isitbox;
    if (xContainer != yContainer)
        return xContainer ? -1 : 1;
    if (x.truetime != y.truetime)
        return x.truetime > y.truetime ? -1 : 1;
    return 0;
}
