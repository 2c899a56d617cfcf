#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerCellView.h"
#include "inventory/screens/MainMenuData.h"

#include <functional>
#include <vector>

class MainMenuRowCellView;

// A row of the inventory grid: its slots, left to right.
class MainMenuCellView : public engine::ScrollerCellView {
public:
    std::vector<engine::Handle<MainMenuRowCellView>> rowCellViews;

    static void describe(engine::ComponentType::Builder<MainMenuCellView>& type);

    // Fills slot i with data[startingIndex + i], or empties it past the end.
    // A card shows only when its picture is set, so a card whose picture did
    // not load leaves a gap. `selected` is not used.
    void SetData(std::vector<MainMenuData>& data, int startingIndex,
                 const std::function<void(engine::ScrollerCellView*)>& selected);
};
