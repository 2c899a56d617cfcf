/*
 * Runs one offer from its first display until it is sold, withdrawn or disabled. start fills the
 * card from gunItem and gunPrice, so both have to be set before it runs; then it binds the buttons
 * and starts the countdown that update works off. An expired countdown leads to a draw that either
 * restarts it or closes the offer, and a successful purchase closes it too. Both ends go through
 * close, whose closed_ flag blocks further buying while inspection stays available. Results leave
 * the card through shared state: the Review fields, the two panels and the error text.
 */
#include "inventory/screens/MarketItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/Review.h"
#include "inventory/ItemSale.h"
#include "inventory/MarketOffers.h"
#include "items/PatternController.h"
#include "items/PriceText.h"
#include "items/SmallSkinsController.h"
#include "items/StickersController.h"
#include "items/WeaponItem.h"
#include "items/ui/ShowCasePanel.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/SystemSounds.h"

namespace {

void setText(const engine::Handle<engine::Text>& label, const std::string& text)
{
    if (engine::Text* target = label.get())
        target->text = text;
}

void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

// Shows the localization text of `key` on `label`, keeping its key for a
// later change of language.
void setTitle(const engine::Handle<engine::Text>& label, const char* key)
{
    engine::Text* text = label.get();
    if (!text)
        return;
    // A label without the component gets the text as it reads now, and a later change of language
    // leaves it alone.
    if (auto* localized = text->gameObject().getComponent<engine::LocalizedText>())
        localized->setKey(key);
    else
        text->text = engine::Localization::text(key);
}

} // namespace

void MarketItemController::describe(engine::ComponentType::Builder<MarketItemController>& type)
{
    type.field("gunPrice", &MarketItemController::gunPrice)
        .field("playerIcon", &MarketItemController::playerIcon)
        .field("price", &MarketItemController::price)
        .field("gunName", &MarketItemController::gunName)
        .field("buyOrSoldTitle", &MarketItemController::buyOrSoldTitle)
        .field("patternValue", &MarketItemController::patternValue)
        .field("stTitle", &MarketItemController::stTitle)
        .field("stickerItem", &MarketItemController::stickerItem)
        .field("stickersContainer", &MarketItemController::stickersContainer)
        .field("patternIcon", &MarketItemController::patternIcon)
        .field("inspect", &MarketItemController::inspect)
        .field("buyButton", &MarketItemController::buyButton);
    type.method("inspectItem", &MarketItemController::inspectItem).method("buyItem", &MarketItemController::buyItem);
}

void MarketItemController::start()
{
    initPlayerIcons();
    initCard();
    bindButtons();
    StartNewTimer();
}

void MarketItemController::initPlayerIcons()
{
    // The sheet is static, so one card loads it for the others; after a load that came back empty
    // the next card tries again.
    if (playerIcons.empty())
        playerIcons = engine::SpriteLibrary::loadSheet("icons");
}

void MarketItemController::initCard()
{
    if (engine::Image* avatar = playerIcon.get(); avatar && !playerIcons.empty())
        avatar->setSprite(playerIcons[static_cast<size_t>(
            engine::RandomSource::system().range(0, static_cast<int>(playerIcons.size())))]);
    setText(gunName, SmallSkinsController::formateFullName(gunItem));
    setText(price, PriceText::fixed2(gunPrice) + " G");
    setActive(stTitle, gunItem.st);
    initStickers();
    initPattern();
    setTitle(buyOrSoldTitle, "buy");
}

void MarketItemController::initStickers()
{
    // The container is shown when at least one copy was made: the keys "" and "x" give one copy,
    // while an item that is no gun, takes no stickers or has only empty keys hides it. Copies of
    // an earlier run are not removed, so this belongs to the single setup in start.
    engine::GameObject* parent = stickersContainer.get();
    engine::GameObject* mark = stickerItem.get();
    bool shown = false;
    if (parent && mark && gunItem.isitgun &&
        StickersController::checkIfCanApplySticker(InventoryItem::text(gunItem.gun_name)))
        for (const std::string& key : gunItem.getItemStickers()) {
            if (key.empty())
                continue;
            engine::GameObject* copy = engine::GameObject::instantiate(*mark, parent);
            if (!copy)
                continue;
            if (auto* image = copy->getComponent<engine::Image>())
                image->setSprite(SingleItemController::stickerPicture(key));
            copy->setActive(true);
            shown = true;
        }
    if (parent)
        parent->setActive(shown);
}

void MarketItemController::initPattern()
{
    PatternController* patterns = PatternController::Instance();
    const bool patterned = patterns && patterns->isSkinPatterned(InventoryItem::text(gunItem.gun_name),
                                                                 InventoryItem::text(gunItem.skin_name));
    setActive(patternIcon, patterned);
    if (!patterned)
        return;
    // The number is stored in gunItem, not just shown, so that inspection and purchase get the
    // same pattern the card displays.
    gunItem.skin_index = PatternController::getrandomPattern();
    setText(patternValue, PatternController::getFormatedPattern(gunItem.skin_index));
}

void MarketItemController::bindButtons()
{
    auto self = handleAs<MarketItemController>();
    auto bind = [&self](engine::Button* button, void (MarketItemController::*action)()) {
        if (!button)
            return;
        // Earlier listeners and the button's own targets and methods go first, so that one press
        // does not run an action twice.
        button->onClick.removeAllListeners();
        button->onClickTargets.clear();
        button->onClickMethods.clear();
        // The listener holds a handle instead of the bare pointer, so a press after the card is
        // gone does nothing.
        button->onClick.addListener([self, action] {
            if (MarketItemController* card = self.get())
                (card->*action)();
        });
    };
    bind(inspect.get(), &MarketItemController::inspectItem);
    if (!closed_)
        bind(buyButton.get(), &MarketItemController::buyItem);
}

void MarketItemController::StartNewTimer()
{
    timer = MarketOffers::timerSeconds(engine::RandomSource::system().value01());
    isTimerRunning = true;
}

void MarketItemController::update()
{
    if (!isTimerRunning)
        return;
    // With 0.01 seconds left, a frame of 0.02 seconds gives -0.01, so the draw is made in that
    // same frame.
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f)
        CheckChance();
}

void MarketItemController::CheckChance()
{
    isTimerRunning = false;
    engine::RandomSource& random = engine::RandomSource::system();
    // The second draw is made only when the first one could withdraw.
    const double first = random.value01();
    // A first value of 0.7 skips the second draw and starts a new timer; 0.3 leaves the decision
    // to withdraws, which gets both values.
    if (first < 0.5 && MarketOffers::withdraws(first, random.value01()))
        close("cancelled");
    else
        StartNewTimer();
}

void MarketItemController::close(const char* key)
{
    closed_ = true;
    isTimerRunning = false;
    // Dropping the actions silences the button itself; closed_ also covers calls that reach
    // buyItem by another way, such as its registered name.
    if (engine::Button* button = buyButton.get()) {
        if (auto* image = button->gameObject().getComponent<engine::Image>())
            image->setEnabled(false);
        button->onClick.removeAllListeners();
        button->onClickTargets.clear();
        button->onClickMethods.clear();
    }
    setTitle(buyOrSoldTitle, key);
}

void MarketItemController::inspectItem()
{
    const std::string skin = InventoryItem::text(gunItem.skin_name);
    WeaponItem weapon(InventoryItem::text(gunItem.gun_name), skin, skin, InventoryItem::text(gunItem.skinrarity),
                      gunItem.skin_index);
    weapon.skinkey = skin;
    weapon.st = gunItem.st;
    // The item is in place before the scene is requested, and additive loading keeps the menu's
    // scene loaded.
    handover::Review::weaponItem = weapon;
    handover::Review::itemForStickers = gunItem;
    engine::SceneManager::loadScene("Gunreview", engine::LoadSceneMode::Additive);
    handover::Review::openedFromInspectButton = true;
}

void MarketItemController::buyItem()
{
    if (closed_)
        return;
    // The panel takes the fragment's rarity from skin_name. The card does not close here, so its
    // countdown goes on and the offer can still be withdrawn.
    if (InventoryItem::text(gunItem.gun_name) == "fragment") {
        engine::GameObject* panel = buyFragmentPanel.get();
        auto* fragments = panel ? panel->getComponent<ShowCasePanel>() : nullptr;
        if (!fragments) {
            engine::Log::warning("MarketItemController: there is no fragment purchase panel");
            return;
        }
        fragments->fragmentRarity = InventoryItem::text(gunItem.skin_name);
        fragments->caseprice = gunPrice;
        fragments->showPanel();
        return;
    }
    // Of the three results only Bought ends the offer; after the other two the player can press
    // again until the countdown withdraws it.
    switch (ItemSale::buyOffer(handover::MainMenuRecyclerGrid::getDatabase(), gunItem, gunPrice)) {
    case ItemSale::Purchase::Bought:
        close("soldOut");
        break;
    case ItemSale::Purchase::ShortBalance:
        setActive(bonusPanel, true);
        break;
    case ItemSale::Purchase::StoreFailed:
        handover::ErrorCheck::errorText = "0";
        break;
    }
}

void MarketItemController::onDisable()
{
    // Disabling is final: the whole object is destroyed, so a card cannot be hidden and shown
    // again.
    isTimerRunning = false;
    engine::Object::destroy(&gameObject());
}
