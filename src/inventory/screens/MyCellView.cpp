/*
 * Spreads a slice of the shared list over the cells of one row and reports a selected cell as a
 * selection of the whole row.
 */
#include "inventory/screens/MyCellView.h"

#include "engine/core/GameObject.h"
#include "inventory/screens/MyRowCellView.h"

void MyCellView::describe(engine::ComponentType::Builder<MyCellView>& type)
{
    describeCellView(type);
    type.field("rowCellViews", &MyCellView::rowCellViews);
}

void MyCellView::SetData(const std::vector<std::shared_ptr<Data>>& data, int startingIndex,
                         const std::function<void(engine::ScrollerCellView*)>& selected)
{
    // Holds the row by handle, so a call after its destruction does nothing.
    auto forward = [selected, row = handleAs<MyCellView>()](MyRowCellView*) {
        if (MyCellView* view = row.get(); view && selected)
            selected(view);
    };
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        MyRowCellView* cell = rowCellViews[i].get();
        if (!cell)
            continue;
        // With startingIndex 8 the third cell gets index 10; in a list of 10 entries that is
        // outside, so it receives null.
        const int index = startingIndex + static_cast<int>(i);
        const bool inside = index >= 0 && static_cast<size_t>(index) < data.size();
        cell->SetData(index, inside ? data[static_cast<size_t>(index)] : nullptr,
                      forward);
    }
}

void MyCellView::onDisable() { gameObject().setName("Recycled row"); }
