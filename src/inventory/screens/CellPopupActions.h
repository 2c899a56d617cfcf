#pragma once

#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <optional>

namespace engine {
class GameObject;
}

// The three actions of a grid cell's popup (Open, Inspect, Sell), shared by
// the popup itself and by the market's cells, each passing its own class's
// open popup and sell panel. Every action closes the open popup.
class CellPopupActions {
public:
    // The child of a cell root that carries the cell's item as XML text.
    static constexpr const char* kItemTextPath = "Image/objectItem";
    // The cell's own button when the cell root carries none.
    static constexpr const char* kMainButtonPath = "Image/mainButton";

    // The item of the cell `cell`; none (logged) when the text is missing
    // or does not read.
    static std::optional<InventoryItem> itemOfCell(const engine::GameObject& cell);
    // Destroys the popup `currentImage` names, if any, and empties it.
    static void closePopup(engine::ObjectHandle& currentImage);

    // Opens the container `temp` in "Roulete" (the whole container hand-over
    // set), with the menu to reopen on the inventory.
    static void openCase(const InventoryItem& temp, engine::ObjectHandle& currentImage);
    // Opens the cell's skin alone in "Gunreview" and unbinds the cell's
    // button (its own, else its main button), with the menu to reopen on the inventory.
    static void inspectbuttonclicked(engine::GameObject& button, engine::ObjectHandle& currentImage);
    // Hands the cell's item to `sellPanel` and shows it with its animation.
    static void showSellPanel(engine::GameObject& button, engine::ObjectHandle& currentImage,
                              const engine::ObjectHandle& sellPanel, const engine::ObjectHandle& innerSellPanel);
};
