#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerCellView.h"

#include <functional>
#include <vector>

class CraftData;
class CrawfRowCelller;

// A row of the item picker: its slots, left to right.
class CraftCellView : public engine::ScrollerCellView {
public:
    std::vector<engine::Handle<CrawfRowCelller>> rowCellViews;

    static void describe(engine::ComponentType::Builder<CraftCellView>& type);

    // Fills slot i with data[startingIndex + i], or empties it past the end.
    // A card whose picture did not load is still shown.
    void SetData(std::vector<CraftData>& data, int startingIndex, const std::function<void(bool)>& selected);
};
