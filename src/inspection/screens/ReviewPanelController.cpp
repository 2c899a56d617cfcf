/*
 * Writes one inventory item into the panel's labels and card. InitPanel chooses the captions
 * first, because the name, collection and rarity lines are all built on them, and drops the item
 * last, because initRarity still reads it. Showing the panel without an item only binds its close
 * button.
 */
#include "inspection/screens/ReviewPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/Rarity.h"
#include "items/SmallSkinsController.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/StringExtensions.h"


namespace {

// A label that is not set reads as an empty caption.
std::string textOf(const engine::Handle<engine::Text>& label)
{
    const engine::Text* text = label.get();
    return text ? text->text : std::string();
}

void setText(const engine::Handle<engine::Text>& label, const std::string& value)
{
    if (engine::Text* text = label.get())
        text->text = value;
}
} // namespace

void ReviewPanelController::describe(engine::ComponentType::Builder<ReviewPanelController>& type)
{
    type.field("gunName", &ReviewPanelController::gunName)
        .field("collection", &ReviewPanelController::collection)
        .field("rarity", &ReviewPanelController::rarity)
        .field("closePanel", &ReviewPanelController::closePanel)
        .field("singleItemController", &ReviewPanelController::singleItemController);
    type.method("InitPanel", &ReviewPanelController::InitPanel);
    type.method("bindButton", &ReviewPanelController::bindButton);
}

// Maps 0 to English, 1 to Russian and 2 to Ukrainian. Any other number gives none, and the caller
// then falls back to the scene's captions.
std::optional<ReviewPanelController::Captions> ReviewPanelController::captionsFor(int language)
{
    switch (language) {
    case 0:
        return Captions{"name:", "collection:", "rarity:"};
    case 1:
        return Captions{"Название:", "Коллекция:", "Редкость:"};
    case 2:
        return Captions{"Назва:", "Колекція:", "Рідкість:"};
    default:
        return std::nullopt;
    }
}

// The captions have to be taken before InitPanel first writes to the labels, or they would already
// contain an item's texts.
void ReviewPanelController::awake()
{
    sceneCaptions_ = {textOf(gunName), textOf(collection), textOf(rarity)};
}

// An item may have been set while the panel was hidden, and this is where it gets drawn. InitPanel
// binds the button itself, so the other branch covers only the case without an item.
void ReviewPanelController::onEnable()
{
    if (inventoryItem)
        InitPanel();
    else
        bindButton();
}

void ReviewPanelController::InitPanel()
{
    if (!inventoryItem)
        return;
    // A copy, so the lines and the card do not depend on the member that is reset at the end.
    const InventoryItem item = *inventoryItem;
    // An unknown language keeps the scene's own captions; starting from them
    // on every showing keeps the appended texts from piling up.
    shown_ = captionsFor(engine::Preferences::instance().getInt("language", 0)).value_or(sceneCaptions_);
    setText(gunName, shown_.name + " " + SmallSkinsController::formateFullName(item));
    setText(collection, shown_.collection + " " + InventoryItem::text(item.collection));
    initRarity();
    if (SingleItemController* card = singleItemController.get()) {
        card->item = item;
        card->initCard();
    }
    bindButton();
    inventoryItem.reset();
}

// Uses shown_, which InitPanel fills just before the call, and the item that InitPanel has not
// reset yet.
void ReviewPanelController::initRarity()
{
    const std::string code = inventoryItem ? InventoryItem::text(inventoryItem->skinrarity) : std::string();
    const Rarity::Info* info = Rarity::byCode(code);
    if (!info || info->label.empty()) {
        setText(rarity, shown_.rarity);
        return;
    }
    setText(rarity, StringExtensions::AddColor(shown_.rarity, StringExtensions::fromBytes(157, 157, 157)) +
                        StringExtensions::AddColorHex(std::string(info->label), info->colour));
}

void ReviewPanelController::bindButton()
{
    engine::Button* button = closePanel.get();
    if (!button)
        return;
    engine::ObjectHandle panel = gameObject().handle();
    // Replacing the listener keeps repeated showings from stacking up close handlers. The handle
    // turns a click on a destroyed panel into a no-op.
    button->onClick.replaceListener([panel] {
        if (engine::GameObject* object = panel.get())
            object->setActive(false);
    });
}
