#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/ui/ButtonAndLayout.h"

#include <vector>

// The tab bar across the top of the inventory screen: inventory, shop and
// market, each a button with its layout. A tap slides to the tab's layout
// through the menu switcher (ignored while a slide runs). When the main
// menu starts it opens the inventory tab, or the shop tab when the player
// comes back from a preview started in the shop, and clears both return
// flags. Each tab button's first child marks the current tab; the first
// text below it is its label.
class InventoryTopController : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;

    engine::ObjectHandle menuController;
    engine::ObjectHandle inventory;
    engine::ObjectHandle shop;
    engine::ObjectHandle market;
    engine::ObjectHandle inventoryDots;
    engine::ObjectHandle shopPanel;
    engine::ObjectHandle inventoryPanel;
    engine::ObjectHandle marketPanel;
    std::vector<ButtonAndLayout> listOfTopLayouts;

    static void describe(engine::ComponentType::Builder<InventoryTopController>& type);

    // Marks `current` as the current tab, with the click sound when asked.
    void menuSelector(const engine::ObjectHandle& current, bool makeSound);
    // Slides from the layout that is showing to `layoutToActivate`.
    void changeLayout(const engine::ObjectHandle& layoutToActivate);
    // Empties the grid's open menu reference and raises its closeDatabase.
    void NullMainMenuController();
    void playSound();

protected:
    void start() override;
};
