/*
 * Decides which actions an inventory item offers and shows the matching buttons of a menu.
 * InitPanel first maps button names to their components, then looks up the item's catalog row and
 * derives visibility, tappability and the price line from both. Callers set `item` before
 * InitPanel and attach actions by name afterwards, since UpdateButtonAction relies on the map.
 * fitToButtons measures the buttons that are active, so it belongs after they have been shown or
 * hidden.
 */
#include "inventory/screens/UniversalInvenoryMenuControler.h"

#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/InventoryItemsController.h"
#include "items/SellItem.h"
#include "items/StickersController.h"

#include <charconv>

namespace {
void show(const engine::ObjectHandle& object, bool visible)
{
    if (engine::GameObject* target = object.get())
        target->setActive(visible);
}

// to_chars ignores the locale, so the separator is a point everywhere: 12.5 becomes "12.50". The
// largest float in this form has 39 digits before the point, which fits the 64 characters with
// room to spare.
std::string twoDecimals(float value)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end);
}
} // namespace

void UniversalInvenoryMenuControler::describe(engine::ComponentType::Builder<UniversalInvenoryMenuControler>& type)
{
    type.field("Open", &UniversalInvenoryMenuControler::Open)
        .field("Inspect", &UniversalInvenoryMenuControler::Inspect)
        .field("Stick", &UniversalInvenoryMenuControler::Stick)
        .field("Erase", &UniversalInvenoryMenuControler::Erase)
        .field("Craft", &UniversalInvenoryMenuControler::Craft)
        .field("Sell", &UniversalInvenoryMenuControler::Sell)
        .field("CreatePromo", &UniversalInvenoryMenuControler::CreatePromo)
        .field("LeftARW", &UniversalInvenoryMenuControler::LeftARW)
        .field("RightARW", &UniversalInvenoryMenuControler::RightARW)
        .field("TopARW", &UniversalInvenoryMenuControler::TopARW)
        .field("ButtomARW", &UniversalInvenoryMenuControler::ButtomARW)
        .field("Price", &UniversalInvenoryMenuControler::Price);
}

// A pure function of the item and its catalog row, so it can be called again at no risk to the
// menu's state. Missing names and rarities count as empty text.
UniversalInvenoryMenuControler::Buttons
UniversalInvenoryMenuControler::buttonsFor(const InventoryItem& item, const std::optional<InventoryItemSolid>& helperItem)
{
    const std::string gun = item.gun_name.value_or("");
    const bool fragment = gun == "fragment";
    Buttons buttons;
    buttons.open = !item.isitgun;
    // For fragments skin_index serves as the stack's count: 9 shows a button that cannot be
    // tapped, 10 makes it tappable. Other non-weapons are tappable at once.
    buttons.openTappable = buttons.open && (!fragment || item.skin_index > 9);
    buttons.inspect = item.isitgun;
    buttons.stick = item.isitgun && StickersController::checkIfCanApplySticker(gun);
    buttons.erase = item.doesGunHaveAppliedStickers();
    // Weapons of rarity "a" cannot be crafted, and neither can an item whose gun name is
    // "sticker", even if it is flagged as a gun.
    buttons.craft = item.isitgun && item.skinrarity.value_or("") != "a" && gun != "sticker";
    // Selling needs a catalog row with a price other than zero, so an item unknown to the catalog
    // has no Sell button.
    buttons.sell = helperItem && !fragment && helperItem->Price != 0.0f;
    buttons.createPromo = !fragment;
    return buttons;
}

std::string UniversalInvenoryMenuControler::priceText(const InventoryItem& item)
{
    return "<color=#A49E9E>" + engine::Localization::text("Sell For") + ": </color>" +
           twoDecimals(SellItem::getPriceOfItemWithStickers(item));
}

void UniversalInvenoryMenuControler::InitPanel()
{
    bindButtons();
    initItems();
}

// Rebuilds the map from scratch, so a second call leaves no stale entries. An object that is unset
// or has no Button gets no entry, and a later UpdateButtonAction for its name is ignored.
void UniversalInvenoryMenuControler::bindButtons()
{
    buttonMap.clear();
    const std::pair<const char*, engine::ObjectHandle*> named[] = {
        {"Open", &Open}, {"Inspect", &Inspect}, {"Stick", &Stick}, {"Erase", &Erase},
        {"Craft", &Craft}, {"Sell", &Sell}, {"CreatePromo", &CreatePromo},
    };
    for (const auto& [name, object] : named)
        if (engine::GameObject* target = object->get())
            if (auto* button = target->getComponent<engine::Button>())
                buttonMap[name] = engine::Handle<engine::Button>(button);
}

void UniversalInvenoryMenuControler::initItems()
{
    if (!item)
        return;
    // Cleared first so that a row found for an earlier item cannot decide this one's Sell button
    // when the lookup fails.
    helperItem.reset();
    if (const InventoryItemsController* catalog = InventoryItemsController::Instance())
        if (const InventoryItemSolid* row =
                catalog->getInventoryItemByKeys(item->gun_name.value_or(""), item->skin_name.value_or("")))
            helperItem = *row;
    const Buttons buttons = buttonsFor(*item, helperItem);
    show(Open, buttons.open);
    checkAbilityOfFragmentOpenenig();
    show(Inspect, buttons.inspect);
    show(Stick, buttons.stick);
    show(Erase, buttons.erase);
    show(Craft, buttons.craft);
    show(Sell, buttons.sell);
    // The price is computed only when Sell shows; otherwise the text keeps its former value,
    // hidden or not.
    if (buttons.sell)
        initPrice();
    show(CreatePromo, buttons.createPromo);
}

// Works out the tappable state again from item and helperItem, so it can also be called by itself.
// It changes interactable and leaves visibility to initItems.
void UniversalInvenoryMenuControler::checkAbilityOfFragmentOpenenig()
{
    if (!item)
        return;
    if (engine::GameObject* target = Open.get())
        if (auto* button = target->getComponent<engine::Button>())
            button->interactable = buttonsFor(*item, helperItem).openTappable;
}

void UniversalInvenoryMenuControler::initPrice()
{
    if (engine::Text* text = Price.get(); text && item)
        text->text = priceText(*item);
}

// False when no item is set.
bool UniversalInvenoryMenuControler::doesGunHabeAppliedSticker() const
{
    return item && item->doesGunHaveAppliedStickers();
}

void UniversalInvenoryMenuControler::UpdateButtonAction(const std::string& buttonName, std::function<void()> newAction)
{
    auto found = buttonMap.find(buttonName);
    if (found == buttonMap.end())
        return;
    // The entry holds a handle, so a button destroyed since binding is skipped.
    if (engine::Button* button = found->second.get()) {
        button->onClick.replaceListener(std::move(newAction));
    }
}

void UniversalInvenoryMenuControler::InitArrows(bool left, bool right)
{
    show(LeftARW, left);
    show(RightARW, right);
    show(TopARW, false);
    show(ButtomARW, false);
}

// Adds up the heights of the active buttons and the gaps between them. Three buttons 80 high give
// 240 plus two gaps of 10, so the column becomes 260 and the menu 300 with its frame padding.
void UniversalInvenoryMenuControler::fitToButtons()
{
    engine::GameObject* column = gameObject().child(0);
    auto* menuArea = gameObject().getComponent<engine::RectTransform>();
    auto* columnArea = column ? column->getComponent<engine::RectTransform>() : nullptr;
    if (!menuArea || !columnArea)
        return;
    float height = 0.0f;
    int shown = 0;
    for (engine::GameObject* button : column->children())
        if (auto* area = button->getComponent<engine::RectTransform>(); area && button->activeSelf()) {
            height += area->size().y;
            ++shown;
        }
    // There is one gap fewer than buttons. The check also keeps an empty column from getting a
    // negative height.
    if (shown > 1)
        height += kButtonSpacing * static_cast<float>(shown - 1);
    columnArea->sizeDelta.y = height;
    menuArea->sizeDelta.y = height + kFramePadding;
}
