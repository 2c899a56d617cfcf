#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerCellView.h"
#include "inventory/screens/Data.h"

#include <functional>
#include <memory>
#include <vector>

class MyRowCellView;

// A row of the market grid: its cells, left to right.
class MyCellView : public engine::ScrollerCellView {
public:
    std::vector<engine::Handle<MyRowCellView>> rowCellViews;

    static void describe(engine::ComponentType::Builder<MyCellView>& type);

    // Cell i shows data[startingIndex + i] under that index, or no entry
    // (hidden) past the end of the list.
    void SetData(const std::vector<std::shared_ptr<Data>>& data, int startingIndex,
                 const std::function<void(engine::ScrollerCellView*)>& selected);

protected:
    // A row the scroller puts aside no longer names the cells it showed.
    void onDisable() override;
};
