/*
 * Opens a small action popup on a tapped grid cell and routes its buttons to the shared popup
 * actions. OnButtonClicked closes the previous popup, reads the cell's item and instantiates the
 * weapon or container prefab under the cell. The new popup's handle goes into currentImage, which
 * the later button actions and the next tap pass on to CellPopupActions. Button callbacks keep
 * handles and look their objects up at tap time.
 */
#include "inventory/screens/SpawnMenuSelector.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "handover/CloneAndArrange.h"
#include "inventory/screens/CellPopupActions.h"
#include "items/PriceText.h"
#include "items/SellItem.h"
#include "items/ui/SystemSounds.h"

#include <functional>

namespace {

// Finds the child by name and makes `action` its sole click listener, dropping those the prefab
// brought along. A missing child or one without a Button is logged and left alone, so the rest of
// the popup still gets bound.
void bindChild(engine::GameObject& popup, const char* name, std::function<void()> action)
{
    engine::GameObject* child = popup.find(name);
    auto* button = child ? child->getComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::warning("SpawnMenuSelector: the popup has no button \"" + std::string(name) + "\"");
        return;
    }
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(action));
}

} // namespace

void SpawnMenuSelector::describe(engine::ComponentType::Builder<SpawnMenuSelector>& type)
{
    type.field("imagePrefab", &SpawnMenuSelector::imagePrefab)
        .field("menuPrefabForCases", &SpawnMenuSelector::menuPrefabForCases)
        .field("grid", &SpawnMenuSelector::grid)
        .field("sellPanel", &SpawnMenuSelector::sellPanel)
        .field("innersellPanel", &SpawnMenuSelector::innersellPanel);
    type.method("bind", &SpawnMenuSelector::bind);
}

void SpawnMenuSelector::start() { handover::CloneAndArrange::case_key = ""; }

void SpawnMenuSelector::OnButtonClicked(engine::GameObject& button)
{
    // Closing comes before the item check, so a tap on a cell without a readable item still
    // removes the previous popup.
    CellPopupActions::closePopup(currentImage);
    std::optional<InventoryItem> item = CellPopupActions::itemOfCell(button);
    if (!item)
        return;
    auto self = handleAs<SpawnMenuSelector>();
    const engine::ObjectHandle cell = button.handle();
    // Builds a callback from a member function. It captures handles and not references, because
    // the selector or the cell may be gone by the time the popup button is tapped; in that case
    // the callback does nothing.
    auto onCell = [self, cell](void (SpawnMenuSelector::*action)(engine::GameObject&)) {
        return [self, cell, action] {
            SpawnMenuSelector* selector = self.get();
            engine::GameObject* target = cell.get();
            if (selector && target)
                (selector->*action)(*target);
        };
    };
    if (item->isitgun) {
        if (engine::GameObject* prefab = imagePrefab.get())
            if (engine::GameObject* popup = engine::GameObject::instantiate(*prefab, &button)) {
                // The popup is a child of the cell, so this zero offset puts it at the cell's own
                // origin.
                popup->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
                popup->setActive(true);
                currentImage = popup->handle();
                bindChild(*popup, "Inspect", onCell(&SpawnMenuSelector::inspectbuttonclicked));
                bindChild(*popup, "sellButton", onCell(&SpawnMenuSelector::showSellPanel));
                engine::GameObject* label = popup->find("sold/price");
                // The price is looked up by gun and skin name alone. A popup without this label
                // still opens.
                if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
                    text->text = PriceText::fixed2(SellItem::getCurrentPrice(InventoryItem::text(item->gun_name),
                                                                             InventoryItem::text(item->skin_name)));
            }
    } else if (item->isitcase || item->isitbox) {
        if (engine::GameObject* prefab = menuPrefabForCases.get())
            if (engine::GameObject* popup = engine::GameObject::instantiate(*prefab, &button)) {
                // The container menu sits 122 units down the y axis from the cell's origin, where
                // the weapon popup has no offset.
                popup->transform().setLocalPosition({0.0f, kCaseMenuOffset, 0.0f});
                popup->setActive(true);
                currentImage = popup->handle();
                // The lambda needs its own copy, since `item` is a local that ends with this call
                // while the tap comes later.
                const InventoryItem container = *item;
                bindChild(*popup, "Open", [self, container] {
                    if (SpawnMenuSelector* selector = self.get())
                        selector->openCase(container);
                });
            }
    }
    // Played for a readable item even when no prefab was set or the item is of neither kind.
    SystemSounds::play("menuClick");
}

void SpawnMenuSelector::openCase(const InventoryItem& temp) { CellPopupActions::openCase(temp, currentImage); }

void SpawnMenuSelector::inspectbuttonclicked(engine::GameObject& button)
{
    CellPopupActions::inspectbuttonclicked(button, currentImage);
}

void SpawnMenuSelector::showSellPanel(engine::GameObject& button)
{
    CellPopupActions::showSellPanel(button, currentImage, sellPanel, innersellPanel);
}
