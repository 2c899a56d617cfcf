/*
 * Fills one inventory slot and carries a tap on it through to an action. The tap marks the item as
 * seen, opens a menu beside the card and binds the menu's buttons to methods here. Those methods
 * pass the item on through static handover fields, then load a scene or switch a panel, and close
 * the menu through DestroyCanvas. The open menu, the scene's panels and the yes and no buttons are
 * static, so all slots share them, and an action in one slot can replace what another set up.
 */
#include "inventory/screens/MainMenuRowCellView.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/CraftController.h"
#include "handover/ErrorCheck.h"
#include "handover/GridList.h"
#include "handover/MainMenuButtonsController.h"
#include "handover/MainMenuController.h"
#include "handover/ReviewPanelController.h"
#include "handover/Review.h"
#include "handover/SellPanelController.h"
#include "inventory/screens/CardItemText.h"
#include "inventory/screens/MainMenuController.h"
#include "inventory/screens/UniversalInvenoryMenuControler.h"
#include "items/WeaponItem.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/SystemSounds.h"

namespace {
void setActive(const engine::ObjectHandle& object, bool active)
{
    if (engine::GameObject* target = object.get())
        target->setActive(active);
}

// Plays the shared interface source as it is, without choosing a clip.
void playWithoutClip()
{
    engine::GameObject* object = SystemSounds::sound.get();
    auto* source = object ? object->getComponent<engine::AudioSource>() : nullptr;
    // A "sound" preference that is 0 or missing means sound is on; other values mute it.
    if (source && engine::Preferences::instance().getInt("sound", 0) == 0)
        source->play();
}

WeaponItem weaponOf(const InventoryItem& item, bool withStatTrack)
{
    // The skin name fills two arguments in a row. Missing names and rarity become empty strings.
    WeaponItem weapon(item.gun_name.value_or(""), item.skin_name.value_or(""), item.skin_name.value_or(""),
                      item.skinrarity.value_or(""), item.skin_index);
    // The flag is copied only on request: inspecting keeps it, while erasing stickers passes false
    // and so leaves it off.
    weapon.st = withStatTrack && item.st;
    return weapon;
}

// Decides between the review scene and a fallback panel: both Inspect and Erase take the scene
// only when the gun's sprite can be found.
bool hasTexture(const InventoryItem& item)
{
    return GlobalAssetDeliveryManager::gunSpriteOrNull(item.gun_name.value_or(""), item.skin_name.value_or("")) !=
           nullptr;
}
} // namespace

void MainMenuRowCellView::describe(engine::ComponentType::Builder<MainMenuRowCellView>& type)
{
    type.field("itemJsonDescriber", &MainMenuRowCellView::itemJsonDescriber)
        .field("singleItem", &MainMenuRowCellView::singleItem)
        .field("newIcon", &MainMenuRowCellView::newIcon)
        .field("closeButtonGameObj", &MainMenuRowCellView::closeButtonGameObj)
        .field("menuCanvas", &MainMenuRowCellView::menuCanvas)
        .field("buttonForPromo", &MainMenuRowCellView::buttonForPromo);
    type.method("DestroyCanvas", &MainMenuRowCellView::DestroyCanvas);
}

void MainMenuRowCellView::SetData(const MainMenuData* data)
{
    // Loaded on the first fill and kept; later fills skip the load unless the sheet came back
    // empty.
    if (rarity.empty())
        rarity = engine::SpriteLibrary::loadSheet("rarity");
    SingleItemController* card = singleItem.get();
    if (!card)
        return;
    // This only shows the card provisionally. The row that calls SetData hides it again afterwards
    // if no picture was set.
    card->gameObject().setActive(data != nullptr);
    // The mark lies beside the card, so an empty slot must hide it itself: a
    // recycled row keeps the mark of the item it showed before.
    if (!data) {
        setActive(newIcon, false);
        return;
    }
    card->item = data->temp;
    // The card keeps this callback, so it holds a handle and ignores a click that arrives after
    // the slot is gone.
    card->OnItemClickAction = [self = handleAs<MainMenuRowCellView>()](const InventoryItem& clicked) {
        if (MainMenuRowCellView* slot = self.get())
            slot->OnButtonClicked(clicked);
    };
    card->initCard();
    setActive(newIcon, MainMenuController::isUnseen(data->temp));
}

void MainMenuRowCellView::SelectedChanged(bool) {}

void MainMenuRowCellView::OnSelected()
{
    if (selected)
        selected(this);
}

// Reads the item back from this slot's own object rather than from a stored copy, so an action
// works on what the card holds at that moment. The result is empty when the card yields no item,
// and each caller has to deal with that.
std::optional<InventoryItem> MainMenuRowCellView::itemOfCard() const
{
    return CardItemText::read(gameObject(), "MainMenuRowCellView");
}

void MainMenuRowCellView::OnButtonClicked(const InventoryItem&)
{
    // The menu handle is shared, so this closes a menu opened by another slot too. It happens
    // before the item is read, so an unreadable card still closes the old menu.
    destroyObject(currentImage);
    std::optional<InventoryItem> item = itemOfCard();
    if (!item)
        return;
    auto& preferences = engine::Preferences::instance();
    const std::string mark = MainMenuController::markKey(*item);
    // The count drops only on the change from unseen to seen, so with 3 unseen items the first tap
    // makes it 2 and further taps on the same card leave it there.
    if (preferences.getInt(mark, 0) == 0) {
        preferences.setInt(mark, 1);
        preferences.increment(MainMenuController::kUnseenCount, -1);
    }
    setActive(newIcon, preferences.getInt(mark, 0) == 0);

    spawn_menu(universalMenuPrefab, transform(), *item);
    // The old handle was reset above, so a menu found here is the one spawn_menu just made; if it
    // could not make one, the binding is skipped.
    engine::GameObject* menuObject = currentImage.get();
    auto* menu = menuObject ? menuObject->getComponent<UniversalInvenoryMenuControler>() : nullptr;
    if (menu) {
        auto self = handleAs<MainMenuRowCellView>();
        // Open and Erase work on this copy, taken at the tap. The other actions read the card
        // again when their button is pressed.
        const InventoryItem tapped = *item;
        auto bind = [&](const char* name, std::function<void(MainMenuRowCellView&)> action) {
            // Each button action goes through the slot's handle, so pressing it after the slot is
            // destroyed does nothing.
            menu->UpdateButtonAction(name, [self, action] {
                if (MainMenuRowCellView* slot = self.get())
                    action(*slot);
            });
        };
        // A sticker looks for guns to go on, while other items look for stickers to put on them.
        const TypeOfAction stickMode =
            tapped.gun_name == "sticker" ? TypeOfAction::StickerSearchGuns : TypeOfAction::StickerSearchStickers;
        bind("Open", [tapped](MainMenuRowCellView& slot) { slot.openCase(tapped); });
        bind("Inspect", [](MainMenuRowCellView& slot) { slot.inspectbuttonclicked(); });
        bind("Stick", [stickMode](MainMenuRowCellView& slot) { slot.craftbuttonclicked(stickMode); });
        bind("Erase", [tapped](MainMenuRowCellView& slot) { slot.erraceController(tapped); });
        bind("Craft", [](MainMenuRowCellView& slot) { slot.craftbuttonclicked(TypeOfAction::Craft); });
        bind("Sell", [](MainMenuRowCellView& slot) { slot.showSellPanel(); });
        bind("CreatePromo", [](MainMenuRowCellView& slot) { slot.showADVPanel(); });
    }
    SystemSounds::play("menuClick");
}

// Works in canvas coordinates with the origin at the centre, so the edges lie at plus and minus
// half the canvas size. It tries the right of the card, then the left, and otherwise centres the
// menu on the card without an arrow.
MainMenuRowCellView::Placement MainMenuRowCellView::placeMenu(glm::vec2 canvas, glm::vec2 card, float slotWidth,
                                                              glm::vec2 menu)
{
    const float halfW = canvas.x / 2.0f;
    const float halfH = canvas.y / 2.0f;
    // The horizontal distance between the card's centre and the menu's centre. A slot 200 wide and
    // a menu 300 wide give 100 + 60 + 10 = 170.
    const float d = slotWidth * 0.5f + menu.x * 0.2f + 10.0f;
    const bool fitsVertically = card.y + menu.y / 2.0f <= halfH && card.y - menu.y / 2.0f >= -halfH;
    Placement placement;
    // On a canvas 1000 wide with that distance of 170, a card at x = 0 puts the menu's right edge
    // at 320, within 500, so it goes right. A card at x = 300 would reach 620, so the menu goes
    // left, centred at x = 130. The arrow is on the side that faces the card.
    if (fitsVertically && card.x + d + menu.x / 2.0f <= halfW) {
        placement.position = {card.x + d, card.y};
        placement.leftArrow = true;
    } else if (fitsVertically && card.x - d - menu.x / 2.0f >= -halfW) {
        placement.position = {card.x - d, card.y};
        placement.rightArrow = true;
    } else {
        // Shifts the menu by just the amount it overhangs. With a canvas 800 high, a menu 400 high
        // and a card at y = 300, the top would be at 500 against a limit of 400, so y becomes 200.
        // When only the sides lacked room, y stays as it is.
        float y = card.y;
        if (y - menu.y / 2.0f < -halfH)
            y += -halfH - (y - menu.y / 2.0f);
        else if (y + menu.y / 2.0f > halfH)
            y -= (y + menu.y / 2.0f) - halfH;
        placement.position = {card.x, y};
    }
    return placement;
}

void MainMenuRowCellView::spawn_menu(const engine::ObjectHandle& menuPrefab, engine::Transform& itemTransform,
                                     const InventoryItem& inventoryItem)
{
    engine::GameObject* canvasObject = mainMenucanvas.get();
    engine::GameObject* prefab = menuPrefab.get();
    // Checked before anything is created, so giving up here leaves no closer button or canvas
    // behind.
    if (!canvasObject || !prefab) {
        engine::Log::warning("MainMenuRowCellView: the action menu needs the main-menu canvas and its template");
        return;
    }
    // Kept in menuCanvas only so that DestroyCanvas can remove it; the closer and the menu are
    // parented to the main-menu canvas instead.
    if (engine::GameObject* root = engine::Canvas::createRoot("MenuCanvas"))
        menuCanvas = root->handle();
    if (auto* canvas = canvasObject->getComponent<engine::Canvas>())
        canvas->sortingOrder = 1;

    engine::GameObject* closer = engine::GameObject::create("CloseButton", canvasObject);
    engine::RectTransform& closerArea = engine::RectTransform::of(*closer);
    // Anchors from 0 to 1 with a zero size delta stretch the button over the whole canvas. Its
    // image has alpha 0, so it takes presses without being seen, and a press closes the menu.
    closerArea.anchorMin = {0.0f, 0.0f};
    closerArea.anchorMax = {1.0f, 1.0f};
    closerArea.sizeDelta = {0.0f, 0.0f};
    closerArea.setAnchoredPosition({0.0f, 0.0f});
    closer->addComponent<engine::Image>()->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    auto self = handleAs<MainMenuRowCellView>();
    closer->addComponent<engine::Button>()->onClick.addListener([self] {
        if (MainMenuRowCellView* slot = self.get())
            slot->DestroyCanvas();
    });
    closeButtonGameObj = closer->handle();

    engine::GameObject* menuObject = engine::GameObject::instantiate(*prefab, canvasObject);
    if (!menuObject)
        return;
    menuObject->setActive(true);
    // Stored before the component check, so a template without the menu component can still be
    // destroyed through the shared handle.
    currentImage = menuObject->handle();
    auto* menu = menuObject->getComponent<UniversalInvenoryMenuControler>();
    if (!menu) {
        engine::Log::warning("MainMenuRowCellView: the action menu template has no UniversalInvenoryMenuControler");
        return;
    }
    // The item is set before InitPanel, and the menu is fitted to its buttons before its size is
    // read for placement below; measuring earlier could place it by the wrong size.
    menu->item = inventoryItem;
    menu->InitPanel();
    menu->fitToButtons();

    auto* canvasArea = canvasObject->getComponent<engine::RectTransform>();
    auto* menuArea = menuObject->getComponent<engine::RectTransform>();
    auto* slotArea = gameObject().getComponent<engine::RectTransform>();
    if (!canvasArea || !menuArea || !slotArea)
        return;
    // Converts the card's world position into the canvas's local space, the one placeMenu measures
    // its edges in.
    const glm::vec3 local = canvasObject->transform().inverseTransformPoint(itemTransform.position());
    const Placement placement = placeMenu(canvasArea->size(), {local.x, local.y}, slotArea->size().x, menuArea->size());
    menuArea->setAnchoredPosition(placement.position);
    menu->InitArrows(placement.leftArrow, placement.rightArrow);
}

void MainMenuRowCellView::destroyObject(engine::ObjectHandle& object)
{
    if (engine::GameObject* target = object.get())
        engine::Engine::current().world().destroy(*target);
    // The reset lets callers repeat the call: the actions destroy currentImage first and then run
    // DestroyCanvas, which finds that handle already empty.
    object.reset();
}

void MainMenuRowCellView::DestroyCanvas()
{
    destroyObject(currentImage);
    destroyObject(closeButtonGameObj);
    destroyObject(menuCanvas);
}

void MainMenuRowCellView::onDisable()
{
    // Because the handle is shared, disabling any slot closes the open menu, even one that another
    // slot opened.
    destroyObject(currentImage);
}

void MainMenuRowCellView::onDestroy()
{
    destroyObject(currentImage);
}

void MainMenuRowCellView::openCase(const InventoryItem& temp)
{
    // Handed over before the load is requested, so the item is already in place when the new scene
    // starts.
    handover::GridList::handOver(temp);
    engine::SceneManager::loadScene("Roulete");
    destroyObject(currentImage);
    handover::MainMenuButtonsController::inventory = true;
    SystemSounds::play("menuClick");
    engine::Preferences::instance().increment("ActionsMaded");
    DestroyCanvas();
}

void MainMenuRowCellView::inspectbuttonclicked()
{
    std::optional<InventoryItem> item = itemOfCard();
    // With no readable item there is nothing to review, so the menu just closes and the handover
    // fields keep their earlier values.
    if (!item)
        return DestroyCanvas();
    handover::Review::weaponItem = weaponOf(*item, true);
    handover::Review::itemForStickers = *item;
    handover::GridList::collection = item->collection.value_or("");
    destroyObject(currentImage);
    SystemSounds::play("menuClick");
    // With a sprite, the review scene is loaded on top and the inventory scene stays loaded
    // beneath it. Without one, the panel in this scene shows the item and the origin flags are
    // left alone.
    if (hasTexture(*item)) {
        engine::SceneManager::loadScene("Gunreview", engine::LoadSceneMode::Additive);
        handover::Review::openfromInventory = true;
        handover::Review::openfromcase = false;
        handover::Review::openedFromInspectButton = true;
        handover::MainMenuButtonsController::inventory = true;
    } else {
        handover::ReviewPanelController::show(reviewPanel, *item);
    }
    DestroyCanvas();
}

void MainMenuRowCellView::craftbuttonclicked(TypeOfAction typeOfAction)
{
    handover::CraftController::typeOfAction = typeOfAction;
    // Read while the slot is still unchanged. An unreadable card does not stop the action: the
    // craft screen is opened with an empty selection.
    std::optional<InventoryItem> item = itemOfCard();
    destroyObject(currentImage);
    handover::CraftController::selecteItem = item;
    setActive(InventoryPanel, false);
    setActive(CraftPanel, true);
    // Raised after the mode and the item are set and the panels are switched, so whoever reacts to
    // the flag finds them all in place.
    handover::CraftController::shouldUpdate = true;
    playWithoutClip();
    DestroyCanvas();
}

void MainMenuRowCellView::erraceController(const InventoryItem& temp)
{
    if (!hasTexture(temp)) {
        // The item is stored before the flag goes up, because the menu controller's update lowers
        // the flag and opens the panel with whatever item is there.
        handover::MainMenuController::itemForErace = temp;
        handover::MainMenuController::shouldShowEracePanel = true;
    } else {
        handover::Review::weaponItem = weaponOf(temp, false);
        handover::Review::itemForStickers = temp;
        // Clears a sticker left from an earlier visit, so the review starts with no sticker
        // chosen.
        handover::Review::stickerItem.reset();
        handover::Review::isOpenedForChangingStickers = true;
        engine::SceneManager::loadScene("Gunreview");
        handover::Review::openfromInventory = true;
        handover::Review::openfromcase = false;
        handover::Review::openedFromInspectButton = false;
        handover::MainMenuButtonsController::inventory = true;
        SystemSounds::play("menuClick");
    }
    DestroyCanvas();
}

void MainMenuRowCellView::showSellPanel()
{
    std::optional<InventoryItem> item = itemOfCard();
    destroyObject(currentImage);
    // An unreadable card passes on an empty value, and the panel still opens.
    handover::SellPanelController::temp = item;
    // The outer panel is activated before the inner one's animation is started, so the animation
    // does not begin on a hidden panel.
    setActive(sellPanel, true);
    if (engine::GameObject* inner = innerSellPanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    engine::Preferences::instance().increment("NormalActions");
    SystemSounds::play("menuClick");
    DestroyCanvas();
}

engine::AdService::OwnerAlive MainMenuRowCellView::ownerAlive()
{
    // Lets the ad service ask whether this slot still exists without keeping it alive.
    return [self = handleAs<MainMenuRowCellView>()] { return self.get() != nullptr; };
}

void MainMenuRowCellView::showADVPanel()
{
    auto& ads = engine::AdService::current();
    // One loaded ad of either kind is enough to offer the choice. With none, the dialog stays
    // closed and only the error text is set.
    if (ads.isLoaded(engine::AdService::RewardedVideo) || ads.isLoaded(engine::AdService::Interstitial)) {
        setActive(ADVPanel, true);
        // The buttons are shared by all slots, so listeners left by another slot have to go first;
        // otherwise one press would act for both items.
        if (engine::Button* button = yes.get())
            button->onClick.removeAllListeners();
        if (engine::Button* button = no.get())
            button->onClick.removeAllListeners();
        // The panel's listeners run on whichever slot opened it last.
        auto self = handleAs<MainMenuRowCellView>();
        auto hide = [self] {
            if (MainMenuRowCellView* slot = self.get())
                slot->hidePanel();
        };
        if (engine::GameObject* panel = ADVPanel.get())
            if (auto* background = panel->getComponent<engine::Button>()) {
                background->onClick.replaceListener(hide);
            }
        if (engine::Button* button = no.get())
            button->onClick.addListener(hide);
        if (engine::Button* button = yes.get())
            button->onClick.addListener([self] {
                if (MainMenuRowCellView* slot = self.get())
                    slot->yesButton();
            });
    } else {
        handover::ErrorCheck::errorText = "1";
    }
    // Closes the action menu only; the dialog opened above stays up and waits for an answer.
    DestroyCanvas();
}

void MainMenuRowCellView::hidePanel()
{
    // Dropping the listeners along with the panel keeps a later press from starting another ad for
    // this slot.
    if (engine::Button* button = yes.get())
        button->onClick.removeAllListeners();
    if (engine::Button* button = no.get())
        button->onClick.removeAllListeners();
    setActive(ADVPanel, false);
}

void MainMenuRowCellView::yesButton()
{
    hidePanel();
    auto& ads = engine::AdService::current();
    auto self = handleAs<MainMenuRowCellView>();
    // Availability is asked again because it can change while the dialog is open. If neither kind
    // is loaded any more, the dialog simply closes.
    if (ads.isLoaded(engine::AdService::RewardedVideo)) {
        // Only this show's own completion opens the picker.
        ads.show(32, "promocodeCreation", ownerAlive(), [self](engine::AdService::Result result) {
            // The slot may be gone by the time the video ends, and a result other than Completed
            // opens nothing.
            MainMenuRowCellView* slot = self.get();
            if (slot && result == engine::AdService::Result::Completed)
                slot->OnRewardedVideoFinished();
        });
    } else if (ads.isLoaded(engine::AdService::Interstitial)) {
        // No callback is passed here: the picker opens right after the show call, whatever becomes
        // of the ad.
        ads.show(1, "promocodeCreation", ownerAlive(), nullptr);
        craftbuttonclicked(TypeOfAction::PromocodeCreation);
    }
}

void MainMenuRowCellView::OnRewardedVideoFinished()
{
    // Reads the card again, so the item handed on is the one this slot holds when the video ends.
    craftbuttonclicked(TypeOfAction::PromocodeCreation);
}
