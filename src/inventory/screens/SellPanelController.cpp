/*
 * Runs one panel in two roles, selling or buying, chosen by isitbuypanel. onEnable() copies `temp`
 * into shown_, computes the prices and binds the buttons; sellItem(), setShownPattern() and
 * reviewItem() then work on that copy. hidePanel() deactivates the object and unbinds the sold
 * button, so the next enable has to bind it again. Database work goes through ItemSale, and
 * inspection hands a WeaponItem to Review before loading its scene.
 */
#include "inventory/screens/SellPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/Review.h"
#include "handover/SpawnMenuSelector.h"
#include "inventory/ItemSale.h"
#include "items/PriceText.h"
#include "items/WeaponItem.h"
#include "items/ui/ShowCasePanel.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/SystemSounds.h"

void SellPanelController::describe(engine::ComponentType::Builder<SellPanelController>& type)
{
    type.field("bonusPanel", &SellPanelController::bonusPanel)
        .field("arrow", &SellPanelController::arrow)
        .field("back", &SellPanelController::back)
        .field("sold", &SellPanelController::sold)
        .field("inspect", &SellPanelController::inspect)
        .field("normalPrice", &SellPanelController::normalPrice)
        .field("percentedPrice", &SellPanelController::percentedPrice)
        .field("sellPrice", &SellPanelController::sellPrice)
        .field("isitbuypanel", &SellPanelController::isitbuypanel)
        .field("price", &SellPanelController::price)
        .field("topPanel", &SellPanelController::topPanel)
        .field("marketLayout", &SellPanelController::marketLayout)
        .field("singleItemController", &SellPanelController::singleItemController);
    type.method("hidePanel", &SellPanelController::hidePanel).method("reviewItem", &SellPanelController::reviewItem);
}

void SellPanelController::onEnable()
{
    // Without an item the panel keeps its earlier content and binds nothing.
    if (!temp)
        return;
    shown_ = temp;
    if (SingleItemController* card = singleItemController.get()) {
        card->item = *shown_;
        card->initCard();
    }
    // Each opening binds again, so listeners are replaced under this owner and one press does not
    // run hidePanel() several times.
    for (engine::Button* closer : {arrow.get(), back.get()})
        if (closer)
            closer->onClick.replaceListener(*this, [this] { hidePanel(); });

    price = ItemSale::priceOf(*shown_);
    if (engine::Text* label = normalPrice.get())
        label->text = PriceText::fixed2(price);
    // The sale pays a share of the full price: at 80 percent, an item worth 10.00 brings 8.00. The
    // buy panel charges `price` and leaves the percentage label untouched.
    sellPrice = price * ItemSale::kSaleShare;
    const bool buying = isitbuypanel;
    if (!buying)
        if (engine::Text* label = percentedPrice.get())
            label->text = PriceText::fixed2(sellPrice);
    // The role is captured by value, so a later change of isitbuypanel does not alter what this
    // button does until the next opening.
    if (engine::Button* button = sold.get())
        button->onClick.replaceListener(*this, [this, buying] { sellItem(buying); });

    if (engine::Button* button = inspect.get()) {
        button->onClick.replaceListener(*this, [this] { reviewItem(); });
        // Set in both directions, because a button hidden for a fragment must come back when the
        // next item is a weapon.
        button->gameObject().setActive(InventoryItem::text(shown_->gun_name) != "fragment");
    }
}

void SellPanelController::onDisable()
{
    // Opening the buy panel hides the market's top bar and list, so only that role has to bring
    // them back. The list returns through its alpha; its object is not activated here.
    if (!isitbuypanel)
        return;
    if (engine::GameObject* bar = topPanel.get())
        bar->setActive(true);
    if (engine::GameObject* list = marketLayout.get())
        if (auto* group = list->getComponent<engine::CanvasGroup>())
            group->alpha = 1.0f;
}

void SellPanelController::sellItem(bool buy)
{
    if (!shown_)
        return;
    if (!buy) {
        // Uses the price computed at the opening, so the player is paid the amount the label
        // showed.
        ItemSale::sell(handover::MainMenuRecyclerGrid::getDatabase(), *shown_, sellPrice);
        if (engine::GameObject* popup = handover::SpawnMenuSelector::currentImage.get())
            engine::Object::destroy(popup);
        // The popup belonged to the item just sold; clearing the shared handle keeps later code
        // from reaching for the destroyed object.
        handover::SpawnMenuSelector::currentImage = engine::ObjectHandle();
        hidePanel();
        SystemSounds::play("menuClick");
        return;
    }
    // A fragment is not bought here but passed to the ShowCasePanel on the same object. Its rarity
    // is taken from skin_name, and both values are set before showPanel() runs.
    if (InventoryItem::text(shown_->gun_name) == "fragment") {
        if (auto* fragments = gameObject().getComponent<ShowCasePanel>()) {
            fragments->fragmentRarity = InventoryItem::text(shown_->skin_name);
            fragments->caseprice = price;
            fragments->showPanel();
        }
        return;
    }
    // The panel stays open after each outcome, so another press buys another copy. A short balance
    // opens the bonus panel, and a failed store sets the shared error text.
    switch (ItemSale::buy(handover::MainMenuRecyclerGrid::getDatabase(), *shown_, price)) {
    case ItemSale::Purchase::Bought:
        break;
    case ItemSale::Purchase::ShortBalance:
        if (engine::GameObject* panel = bonusPanel.get())
            panel->setActive(true);
        break;
    case ItemSale::Purchase::StoreFailed:
        handover::ErrorCheck::errorText = "0";
        break;
    }
    SystemSounds::play("menuClick");
}

void SellPanelController::setShownPattern(int skinIndex)
{
    // This alters the panel's copy and not `temp`. After a call with 12, both a purchase and an
    // inspection use pattern 12, until the next opening copies `temp` again.
    if (shown_)
        shown_->skin_index = skinIndex;
}

void SellPanelController::hidePanel()
{
    gameObject().setActive(false);
    SystemSounds::play("menuClick");
    // Removes every listener of the button, not just this component's.
    if (engine::Button* button = sold.get())
        button->onClick.removeAllListeners();
    engine::Preferences::instance().increment("NormalActions");
}

void SellPanelController::reviewItem()
{
    if (!shown_)
        return;
    const std::string skin = InventoryItem::text(shown_->skin_name);
    WeaponItem weapon(InventoryItem::text(shown_->gun_name), skin, skin, InventoryItem::text(shown_->skinrarity),
                      shown_->skin_index);
    weapon.skinkey = skin;
    weapon.st = shown_->st;
    // The item is handed over before the scene is requested, so it is in place when that scene
    // starts. Additive loading keeps the menu loaded underneath.
    handover::Review::weaponItem = weapon;
    engine::SceneManager::loadScene("Gunreview", engine::LoadSceneMode::Additive);
    handover::Review::openedFromInspectButton = true;
}
