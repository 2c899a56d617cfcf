/*
 * Spreads a run of consecutive picker entries over the slots of one row; a slot whose handle is
 * empty still uses up its index.
 */
#include "inventory/screens/CraftCellView.h"

#include "inventory/screens/CraftData.h"
#include "inventory/screens/CrawfRowCelller.h"

void CraftCellView::describe(engine::ComponentType::Builder<CraftCellView>& type)
{
    describeCellView(type);
    type.field("rowCellViews", &CraftCellView::rowCellViews);
}

void CraftCellView::SetData(std::vector<CraftData>& data, int startingIndex, const std::function<void(bool)>& selected)
{
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        CrawfRowCelller* slot = rowCellViews[i].get();
        if (!slot)
            continue;
        const size_t index = static_cast<size_t>(startingIndex) + i;
        // The sign is tested separately because the cast wraps: a start of -1 with i = 1 gives
        // index 0, which would pass the size test.
        const bool inside = startingIndex >= 0 && index < data.size();
        slot->SetData(static_cast<int>(index), inside ? &data[index] : nullptr, selected);
    }
}
