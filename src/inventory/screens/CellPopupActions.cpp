/*
 * Carries out the popup's actions by filling static hand-over fields and then switching to the
 * scene or panel that is to show the item. Inspecting and selling read the item back from the
 * cell's text, while opening a container gets it from the caller. The class keeps no state: the
 * popup handle and the sell panel belong to the caller, and the handle is emptied on the way. The
 * click sound and the counters are reached only when there is an item to act on.
 */
#include "inventory/screens/CellPopupActions.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/Review.h"
#include "handover/SellPanelController.h"
#include "items/WeaponItem.h"
#include "items/ui/SystemSounds.h"

#include <exception>
#include <string>

std::optional<InventoryItem> CellPopupActions::itemOfCell(const engine::GameObject& cell)
{
    engine::GameObject* holder = cell.find(kItemTextPath);
    auto* text = holder ? holder->getComponent<engine::Text>() : nullptr;
    if (!text || text->text.empty()) {
        engine::Log::warning("The cell " + cell.path() + " has no item text at " + std::string(kItemTextPath));
        return std::nullopt;
    }
    // Parsing can throw on malformed text; catching it here makes such a cell end like one without
    // text, in a warning and an empty result.
    try {
        return InventoryItem().DeserializeFromString(text->text);
    } catch (const std::exception& error) {
        engine::Log::warning("The item text of the cell " + cell.path() + " does not read: " + error.what());
        return std::nullopt;
    }
}

void CellPopupActions::closePopup(engine::ObjectHandle& currentImage)
{
    if (engine::GameObject* popup = currentImage.get())
        engine::Object::destroy(popup);
    // Emptied even when the popup was already gone, so the caller's handle never keeps naming a
    // dead object.
    currentImage.reset();
}

void CellPopupActions::openCase(const InventoryItem& temp, engine::ObjectHandle& currentImage)
{
    handover::GridList::handOver(temp);
    engine::SceneManager::loadScene("Roulete");
    closePopup(currentImage);
    handover::MainMenuButtonsController::inventory = true;
    SystemSounds::play("menuClick");
    engine::Preferences::instance().increment("ActionsMaded");
}

void CellPopupActions::inspectbuttonclicked(engine::GameObject& button, engine::ObjectHandle& currentImage)
{
    std::optional<InventoryItem> item = itemOfCell(button);
    if (!item) {
        // An unreadable cell still closes its popup, but leaves the hand-over fields, the button
        // and the scene as they were.
        closePopup(currentImage);
        return;
    }
    const std::string& skin = InventoryItem::text(item->skin_name);
    WeaponItem weapon(InventoryItem::text(item->gun_name), skin, skin, InventoryItem::text(item->skinrarity),
                      item->skin_index);
    weapon.skinkey = skin;
    // The weapon and its collection are handed over before the load is requested. The flags
    // further down are set after the call, so the new scene can rely on them only if it starts up
    // once this method has returned.
    handover::Review::weaponItem = weapon;
    handover::GridList::collection = InventoryItem::text(item->collection);
    closePopup(currentImage);
    auto* cellButton = button.getComponent<engine::Button>();
    if (!cellButton)
        if (engine::GameObject* main = button.find(kMainButtonPath))
            cellButton = main->getComponent<engine::Button>();
    if (cellButton) {
        // All three are emptied together, since removing the listeners alone would leave the
        // entries in the target and method lists.
        cellButton->onClick.removeAllListeners();
        cellButton->onClickTargets.clear();
        cellButton->onClickMethods.clear();
    }
    engine::SceneManager::loadScene("Gunreview");
    handover::Review::openfromInventory = true;
    handover::Review::openfromcase = false;
    handover::MainMenuButtonsController::inventory = true;
    SystemSounds::play("menuClick");
    engine::Preferences::instance().increment("ActionsMaded");
}

void CellPopupActions::showSellPanel(engine::GameObject& button, engine::ObjectHandle& currentImage,
                                     const engine::ObjectHandle& sellPanel, const engine::ObjectHandle& innerSellPanel)
{
    std::optional<InventoryItem> item = itemOfCell(button);
    // Closed before the item is checked, so the popup goes away even when there is nothing to
    // sell; temp then keeps its old value.
    closePopup(currentImage);
    if (!item)
        return;
    // Has to be set before the panel is activated: a BuyItemController on it copies temp in
    // onEnable.
    handover::SellPanelController::temp = item;
    if (engine::GameObject* panel = sellPanel.get())
        panel->setActive(true);
    if (engine::GameObject* inner = innerSellPanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    engine::Preferences::instance().increment("NormalActions");
    SystemSounds::play("menuClick");
}
