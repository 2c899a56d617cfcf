#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/SpawnMenuSelector.h"
#include "items/InventoryItem.h"

// An older popup for a grid cell, shown where a scene binds a cell's tap to
// OnButtonClicked: Inspect and Sell with the list price over a weapon, Open
// under a container. At most one popup is open (`currentImage`).
class SpawnMenuSelector : public engine::Component, public handover::SpawnMenuSelector {
public:
    static constexpr float kCaseMenuOffset = -122.0f;

    engine::ObjectHandle imagePrefab;
    engine::ObjectHandle menuPrefabForCases;
    engine::ObjectHandle grid;
    engine::ObjectHandle sellPanel;
    engine::ObjectHandle innersellPanel;

    static void describe(engine::ComponentType::Builder<SpawnMenuSelector>& type);

    // Replaces the open popup by one for the cell `button`; a cell whose
    // item text is missing or unreadable gets none (logged).
    void OnButtonClicked(engine::GameObject& button);
    void openCase(const InventoryItem& temp);
    void inspectbuttonclicked(engine::GameObject& button);
    void showSellPanel(engine::GameObject& button);
    void bind() {}

protected:
    void start() override;
};
