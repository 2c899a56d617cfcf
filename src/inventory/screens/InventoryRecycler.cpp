/*
 * Hands the component's five object handles to the type builder under their member names; the two
 * lists and the static flags are not described.
 */
#include "inventory/screens/InventoryRecycler.h"

void InventoryRecycler::describe(engine::ComponentType::Builder<InventoryRecycler>& type)
{
    type.field("listItemPrefab", &InventoryRecycler::listItemPrefab)
        .field("gridLayout", &InventoryRecycler::gridLayout)
        .field("scrollRect", &InventoryRecycler::scrollRect)
        .field("content", &InventoryRecycler::content)
        .field("cleardatabaseButton", &InventoryRecycler::cleardatabaseButton);
}
