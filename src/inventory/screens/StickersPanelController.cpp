/*
 * Lets the player edit a weapon's sticker slots on a working copy and then store the result. start
 * takes the weapon and optional sticker from openCopy or from the Review statics, draws the slots,
 * makes the copy and binds the buttons. A slot tap changes gunItemCopy, redraws from it and
 * re-evaluates the apply button, while gunItem stays the reference for comparing and storing.
 * applySticker writes through the save database, signals other screens by static flags and
 * destroys the panel.
 */
#include "inventory/screens/StickersPanelController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "handover/CraftController.h"
#include "handover/ErrorCheck.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"
#include "inventory/StickerApplication.h"
#include "items/StickersController.h"
#include "items/ui/CardSprite.h"
#include "items/ui/SingleItemController.h"

namespace {

// Loads the sticker's picture from its PNG file. The result is null when the key has no file or
// the file does not load, and the slot then gets that null sprite.
std::shared_ptr<engine::Sprite> stickerSprite(const std::string& key)
{
    if (auto file = StickersController::getStickerSprite(key))
        if (auto texture = engine::Texture::loadPng(*file))
            return std::make_shared<engine::Sprite>(texture);
    return nullptr;
}

} // namespace

void StickersPanelController::describe(engine::ComponentType::Builder<StickersPanelController>& type)
{
    type.field("arrowCloser", &StickersPanelController::arrowCloser)
        .field("backgroundCloser", &StickersPanelController::backgroundCloser)
        .field("applyButton", &StickersPanelController::applyButton)
        .field("gunImage", &StickersPanelController::gunImage)
        .field("gunRarityBackground", &StickersPanelController::gunRarityBackground)
        .field("gunName", &StickersPanelController::gunName)
        .field("panelTitle", &StickersPanelController::panelTitle)
        .field("strickerButtons", &StickersPanelController::strickerButtons)
        .field("isItBigReview", &StickersPanelController::isItBigReview);
    type.method("applySticker", &StickersPanelController::applySticker);
    type.method("hidePanel", &StickersPanelController::hidePanel);
}

StickersPanelController* StickersPanelController::openCopy(engine::GameObject& panelTemplate,
                                                           engine::GameObject* parent, const InventoryItem& gun,
                                                           const std::optional<InventoryItem>& sticker)
{
    engine::GameObject* copy = engine::GameObject::instantiate(panelTemplate, parent);
    if (!copy)
        return nullptr;
    auto* panel = copy->getComponent<StickersPanelController>();
    if (!panel) {
        engine::Log::warning("StickersPanelController: the sticker panel template has no StickersPanelController");
        // The copy already exists in the world at this point, so it is destroyed before giving up;
        // otherwise a useless object would stay under the parent.
        engine::Engine::current().world().destroy(*copy);
        return nullptr;
    }
    // start reads both fields to choose the mode and draw the slots, so they are filled before the
    // copy is activated.
    panel->gunItem = gun;
    panel->stickerItem = sticker;
    copy->setActive(true);
    return panel;
}

// The working copy must exist before the apply button is evaluated, because that check compares it
// with gunItem. Listeners are bound even without a weapon: a slot tap then returns at once, and
// the apply button just closes the panel.
void StickersPanelController::start()
{
    if (isItBigReview) {
        gunItem = handover::Review::itemForStickers;
        stickerItem = handover::Review::stickerItem;
        // Returning here leaves the slots undrawn and the buttons unbound, as the panel has just
        // been destroyed.
        if (!handover::Review::isOpenedForChangingStickers) {
            hidePanel();
            return;
        }
        // The scene shows the model itself and has its own way back.
        hideMainMenuParts();
    } else {
        initPanel();
    }
    initDeletedList();
    if (gunItem) {
        initStickerItems(*gunItem);
        makeCopyOfGunItem();
        checkIfcanActivateApplyButton();
    }
    initButtons();
    initApplyButton();
}

void StickersPanelController::hideMainMenuParts()
{
    // The parts have different handle types, so they are gathered as base Component pointers.
    // Unset ones are skipped.
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             arrowCloser.get(), backgroundCloser.get(), gunRarityBackground.get(), gunImage.get(), gunName.get()})
        if (part)
            part->gameObject().setActive(false);
}

void StickersPanelController::initPanel()
{
    initGunItem();
    // The closers capture a handle, not `this`, so a click that arrives after the panel is gone
    // finds null and does nothing.
    auto self = handleAs<StickersPanelController>();
    for (engine::Button* closer : {arrowCloser.get(), backgroundCloser.get()})
        if (closer)
            closer->onClick.addListener([self] {
                if (StickersPanelController* panel = self.get())
                    panel->hidePanel();
            });
    initPanelTitle();
}

// Fills the picture, name and rarity background independently, so a panel lacking one of these
// parts still shows the others. Without a weapon they keep what the template shows.
void StickersPanelController::initGunItem()
{
    if (!gunItem)
        return;
    const std::string& gun = InventoryItem::text(gunItem->gun_name);
    const std::string& skin = InventoryItem::text(gunItem->skin_name);
    if (engine::Image* image = gunImage.get())
        SingleItemController::getItemSprite(*gunItem).apply(*image, {});
    // The skin goes in quotes after the gun: gun rifle with skin sand reads rifle "sand".
    if (engine::Text* name = gunName.get())
        name->text = gun + " \"" + skin + "\"";
    const CardSprite background = CardSprite::ofRarityCode(InventoryItem::text(gunItem->skinrarity));
    // A rarity code that yields no card sprite leaves the template's background in place.
    if (engine::Image* image = gunRarityBackground.get(); image && background.kind != CardSprite::Kind::None)
        background.apply(*image, engine::SpriteLibrary::loadSheet("rarity"));
}

void StickersPanelController::initPanelTitle()
{
    engine::Text* text = panelTitle.get();
    auto* localized = text ? text->gameObject().getComponent<engine::LocalizedText>() : nullptr;
    if (localized)
        localized->setKey(stickerItem ? "stick" : "erase");
}

// Starts the slots as not erased, which matches a working copy freshly made from the weapon. Taps
// flip these flags from here on.
void StickersPanelController::initDeletedList()
{
    wereDeleted.fill(false);
}

// Draws from whichever item is passed: start gives the stored weapon, a tap gives the working
// copy. It stops at four slots or at the number of buttons set, whichever is smaller.
void StickersPanelController::initStickerItems(const InventoryItem& item)
{
    // The picture of a free slot hints at what a tap does: "plus" when a sticker can be put there,
    // "delete" in erase mode. The review scene uses "nothing" in both modes.
    const char* freeSprite = isItBigReview ? "nothing" : (stickerItem ? "plus" : "delete");
    for (size_t i = 0; i < strickerButtons.size() && i < 4; ++i) {
        engine::Button* button = strickerButtons[i].get();
        const auto& children = button ? button->gameObject().children() : std::vector<engine::GameObject*>{};
        auto* image = children.empty() ? nullptr : children.front()->getComponent<engine::Image>();
        // A slot without a button, a first child or an image on that child is logged and passed
        // over, and the remaining slots are still drawn.
        if (!image) {
            engine::Log::warning("StickersPanelController: sticker slot " + std::to_string(i) + " has no image");
            continue;
        }
        const std::string& sticker = StickerApplication::slotOf(item, static_cast<int>(i));
        if (sticker.empty()) {
            // Both branches set the scale because the same image is reused after each tap: a slot
            // going from sticker to free must shrink from 2 back to 1.
            image->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            image->setSprite(engine::SpriteLibrary::loadSprite(freeSprite));
        } else {
            image->transform().setLocalScale({2.0f, 2.0f, 2.0f});
            image->setSprite(stickerSprite(sticker));
        }
    }
}

// Dereferences gunItem unchecked, so the caller must make sure that a weapon is set, as start
// does.
void StickersPanelController::makeCopyOfGunItem()
{
    gunItemCopy = InventoryItem::weaponCopy(*gunItem);
}

// Without a weapon the button is disabled.
void StickersPanelController::checkIfcanActivateApplyButton()
{
    if (engine::Button* button = applyButton.get())
        button->interactable = gunItem && StickersController::checkIfSomethingChanged(*gunItem, gunItemCopy);
}

void StickersPanelController::initButtons()
{
    auto self = handleAs<StickersPanelController>();
    // The index is captured by value, so each listener keeps its own slot number. The limit of
    // four matches the range that clickForSelectingStickerPlace accepts.
    for (size_t i = 0; i < strickerButtons.size() && i < 4; ++i)
        if (engine::Button* button = strickerButtons[i].get())
            button->onClick.addListener([self, i] {
                if (StickersPanelController* panel = self.get())
                    panel->clickForSelectingStickerPlace(static_cast<int>(i));
            });
}

void StickersPanelController::initApplyButton()
{
    auto self = handleAs<StickersPanelController>();
    if (engine::Button* button = applyButton.get())
        button->onClick.addListener([self] {
            if (StickersPanelController* panel = self.get())
                panel->applySticker();
        });
}

void StickersPanelController::clickForSelectingStickerPlace(int clickIndex)
{
    if (!gunItem || clickIndex < 0 || clickIndex > 3)
        return;
    const size_t slot = static_cast<size_t>(clickIndex);
    if (stickerItem) {
        // Each tap starts again from the stored weapon and not from the working copy. Tapping slot
        // 0 and then slot 2 therefore leaves the new sticker in slot 2 alone, with slot 0 as
        // stored.
        gunItemCopy = StickerApplication::applyTap(*gunItem, InventoryItem::text(stickerItem->skin_name), clickIndex);
        wereDeleted[slot] = !wereDeleted[slot];
    } else {
        // Erasing works on the existing copy and the flags, so slots cleared by earlier taps stay
        // cleared and several can be stored at once.
        StickerApplication::eraseTap(*gunItem, gunItemCopy, wereDeleted, clickIndex);
    }
    // In the review scene the working copy is handed over before it is stored, and the flag tells
    // the model that its stickers changed.
    if (isItBigReview) {
        handover::Review::itemForStickers = gunItemCopy;
        handover::Spawn3Dmodel::stickerWereApplied = true;
    }
    // Redraw and button check come last, since both read the copy that the tap has just changed.
    initStickerItems(gunItemCopy);
    checkIfcanActivateApplyButton();
}

// Compares against gunItem and stores gunItemCopy through the rule of the current mode. The panel
// closes whatever the outcome, so a failed attempt has to be started again from a new panel.
void StickersPanelController::applySticker()
{
    if (!gunItem)
        return hidePanel();
    Orlindel::Tallybook::SaveFile& database = handover::MainMenuRecyclerGrid::getDatabase();
    StickerApplication::Outcome outcome;
    if (stickerItem) {
        outcome = StickerApplication::apply(database, *gunItem, *stickerItem, gunItemCopy);
        // The craft panel is told to hide after a stored sticker, except when the review scene was
        // opened for changing stickers.
        if (outcome == StickerApplication::Outcome::Stored && !handover::Review::isOpenedForChangingStickers)
            handover::CraftController::shouldHideCraftPanel = true;
    } else {
        outcome = StickerApplication::erase(database, *gunItem, gunItemCopy);
        // A stored erase asks the main menu to refresh; a failed one leaves the flag as it was.
        if (outcome == StickerApplication::Outcome::Stored)
            handover::MainMenuController::shouldUpdate = true;
    }
    if (outcome != StickerApplication::Outcome::Stored)
        handover::ErrorCheck::errorText = "0";
    hidePanel();
}

void StickersPanelController::hidePanel()
{
    engine::Engine::current().world().destroy(gameObject());
}
