/*
 * Runs the tab bar that switches between the inventory, shop and market panels. On start it pairs
 * each tab with its panel, hooks the tab buttons and opens the shop or the inventory, depending on
 * a flag left by the main menu buttons. A tap first has changeLayout slide from the active panel
 * to the chosen one, then has menuSelector recolour the tabs and play the click. Opening the shop
 * or the inventory also drops the main menu's current image and raises its close flag, which are
 * static and shared with other screens.
 */
#include "inventory/screens/InventoryTopController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuController.h"
#include "handover/MenuController.h"
#include "handover/ShowCasePanel.h"
#include "items/ui/SystemSounds.h"

namespace {
void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}
} // namespace

void InventoryTopController::describe(engine::ComponentType::Builder<InventoryTopController>& type)
{
    type.field("menuController", &InventoryTopController::menuController)
        .field("inventory", &InventoryTopController::inventory)
        .field("shop", &InventoryTopController::shop)
        .field("market", &InventoryTopController::market)
        .field("inventoryDots", &InventoryTopController::inventoryDots)
        .field("shopPanel", &InventoryTopController::shopPanel)
        .field("inventoryPanel", &InventoryTopController::inventoryPanel)
        .field("marketPanel", &InventoryTopController::marketPanel);
    type.method("NullMainMenuController", &InventoryTopController::NullMainMenuController);
    type.method("playSound", &InventoryTopController::playSound);
}

void InventoryTopController::start()
{
    // Emptied first so that a repeated start would not list the tabs twice.
    listOfTopLayouts.clear();
    listOfTopLayouts.emplace_back(inventory, inventoryPanel);
    listOfTopLayouts.emplace_back(shop, shopPanel);
    listOfTopLayouts.emplace_back(market, marketPanel);
    auto self = handleAs<InventoryTopController>();
    for (const ButtonAndLayout& entry : listOfTopLayouts) {
        engine::GameObject* object = entry.button.get();
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        if (!button)
            continue;
        // The entry is captured by value, so the listener does not depend on the list staying
        // unchanged; the handle covers a bar that is already gone.
        button->onClick.addListener(gameObject(), [self, entry] {
            InventoryTopController* bar = self.get();
            // Taps during a running switch are dropped whole, so neither the panel nor the tab
            // highlight changes.
            if (!bar || handover::MenuController::isSwitching)
                return;
            bar->changeLayout(entry.layout);
            bar->menuSelector(entry.button, true);
        });
    }

    const bool toShop = handover::MainMenuButtonsController::shop;
    if (toShop)
        handover::ShowCasePanel::closeDatabase = true;
    // The first tab is selected silently, and the panels below are set directly instead of sliding
    // in.
    menuSelector(toShop ? shop : inventory, false);
    setActive(inventoryDots, !toShop);
    setActive(inventoryPanel, !toShop);
    setActive(shopPanel, toShop);
    // Both request flags are used up here, so the next start opens the inventory unless the shop
    // is requested again.
    handover::MainMenuButtonsController::inventory = false;
    handover::MainMenuButtonsController::shop = false;
    NullMainMenuController();
}

void InventoryTopController::menuSelector(const engine::ObjectHandle& current, bool makeSound)
{
    // The dots are hidden for every tab first; only the inventory branch below shows them again.
    setActive(inventoryDots, false);
    const engine::Color grey{2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const engine::ObjectHandle* tab : {&inventory, &shop, &market}) {
        engine::GameObject* object = tab->get();
        if (!object)
            continue;
        const bool isCurrent = object == current.get();
        if (engine::GameObject* marker = object->child(0))
            marker->setActive(isCurrent);
        if (auto* label = object->getComponentInChildren<engine::Text>(true))
            label->color = isCurrent ? white : grey;
    }
    // The null check matters: an empty current handle and an empty shop handle would otherwise
    // compare equal and count as the shop being chosen.
    if (current.get() && current.get() == shop.get()) {
        handover::ShowCasePanel::closeDatabase = true;
        NullMainMenuController();
    } else if (current.get() && current.get() == inventory.get()) {
        setActive(inventoryDots, true);
        NullMainMenuController();
    }
    if (makeSound)
        playSound();
}

void InventoryTopController::changeLayout(const engine::ObjectHandle& layoutToActivate)
{
    // The first active panel in list order becomes the one to leave; if none is active, the handle
    // passed on stays empty.
    engine::ObjectHandle oldLayout;
    for (const ButtonAndLayout& entry : listOfTopLayouts)
        if (engine::GameObject* layout = entry.layout.get(); layout && layout->activeSelf()) {
            oldLayout = entry.layout;
            break;
        }
    handover::MenuController::SwitchToMenu(oldLayout, layoutToActivate, kSlideSeconds);
}

void InventoryTopController::NullMainMenuController()
{
    handover::MainMenuController::currentImage.reset();
    handover::MainMenuController::closeDatabase = true;
}

void InventoryTopController::playSound()
{
    SystemSounds::play("menuClick");
}
