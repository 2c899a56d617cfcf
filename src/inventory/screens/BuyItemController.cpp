/*
 * Fills the buy panel's header from an item handed over through a static field. Enabling the
 * object copies that item and draws the header; disabling it clears both the copy and the
 * hand-over. The hand-over therefore has to be set before the object is activated. For a patterned
 * skin the drawn pattern number goes to three places that must agree: the copy, the hand-over and
 * the enclosing panel.
 */
#include "inventory/screens/BuyItemController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/SellPanelController.h"
#include "inventory/screens/SellPanelController.h"
#include "items/PatternController.h"
#include "items/SmallSkinsController.h"

namespace {

void setText(const engine::Handle<engine::Text>& label, const std::string& text)
{
    if (engine::Text* target = label.get())
        target->text = text;
}

// The sell or buy panel that holds `object`, or nullptr.
SellPanelController* panelAbove(engine::GameObject& object)
{
    // The search starts at the object itself, so a panel component on the same object is found
    // too, and the nearest one wins.
    for (engine::GameObject* at = &object; at; at = at->parent())
        if (auto* panel = at->getComponent<SellPanelController>())
            return panel;
    return nullptr;
}

} // namespace

void BuyItemController::describe(engine::ComponentType::Builder<BuyItemController>& type)
{
    type.field("topPanelSkinTitle", &BuyItemController::topPanelSkinTitle)
        .field("collectionName", &BuyItemController::collectionName)
        .field("countOfRequests", &BuyItemController::countOfRequests)
        .field("stText", &BuyItemController::stText)
        .field("collectionIcon", &BuyItemController::collectionIcon)
        .field("stLogo", &BuyItemController::stLogo)
        .field("scrollContainer", &BuyItemController::scrollContainer)
        .field("patternIcon", &BuyItemController::patternIcon);
    type.method("initUI", &BuyItemController::initUI);
}

void BuyItemController::onEnable()
{
    gunItem = handover::SellPanelController::temp;
    initUI();
}

void BuyItemController::initUI()
{
    if (!gunItem) {
        gameObject().setActive(false);
        return;
    }
    // These refer to the item's own texts, so gunItem must not be reset or replaced before their
    // last use below.
    const std::string& gun = InventoryItem::text(gunItem->gun_name);
    const std::string& skin = InventoryItem::text(gunItem->skin_name);
    const std::string& collection = InventoryItem::text(gunItem->collection);
    setText(topPanelSkinTitle, SmallSkinsController::formateFullName(*gunItem));
    setText(collectionName, SmallSkinsController::makeStringToTitleCase(collection) + " Collection");
    // Drawn again on each run and stored nowhere, so calling initUI twice shows two different
    // figures.
    const int requests = engine::RandomSource::system().range(100, 10000);
    setText(countOfRequests, engine::Localization::text("countOfRequests") + " " + std::to_string(requests) + " " +
                                 engine::Localization::text("pcs_from"));
    if (engine::Image* logo = collectionIcon.get())
        logo->setSprite(engine::SpriteLibrary::loadSprite(collection + "_logo"));
    // Switched in both directions, because the same header may have shown a StatTrack skin the
    // time before.
    if (engine::Text* label = stText.get())
        label->gameObject().setActive(gunItem->st);
    if (engine::Image* logo = stLogo.get())
        logo->gameObject().setActive(gunItem->st);

    // Without a PatternController instance the skin counts as unpatterned and keeps the skin_index
    // it came with.
    PatternController* patterns = PatternController::Instance();
    const bool patterned = patterns && patterns->isSkinPatterned(gun, skin);
    if (engine::GameObject* mark = patternIcon.get())
        mark->setActive(patterned);
    if (patterned) {
        gunItem->skin_index = PatternController::getrandomPattern();
        // gunItem is a copy, so the number has to be written into the hand-over as well; otherwise
        // code reading temp would still get the old pattern.
        if (handover::SellPanelController::temp)
            handover::SellPanelController::temp->skin_index = gunItem->skin_index;
        if (SellPanelController* panel = panelAbove(gameObject()))
            panel->setShownPattern(gunItem->skin_index);
    }
}

void BuyItemController::onDisable()
{
    // With the hand-over cleared, enabling the panel again without a new item takes the empty
    // branch of initUI instead of showing the previous skin.
    handover::SellPanelController::temp.reset();
    gunItem.reset();
    if (engine::RectTransform* content = scrollContainer.get())
        content->setAnchoredPosition({content->anchoredPosition().x, 0.0f});
}
