#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

// The sticker panel: puts one sticker from the inventory into a slot of a
// weapon (apply mode, `stickerItem` set) or takes applied stickers off (erase
// mode). Taps change a working copy (`gunItemCopy`); only the apply button
// stores it, so closing the panel leaves the store as it was.
//
// In the main menu the panel is a copy of a template, given its weapon and
// sticker by its creator before it starts (openCopy). Inside "Gunreview" the
// scene's own panel has `isItBigReview` set: it takes its input from the
// Review hand-over, removes itself unless the scene was opened for changing
// stickers, shows only its title, slots and apply button, and makes the 3D
// model repaint after each tap.
class StickersPanelController : public engine::Component {
public:
    std::optional<InventoryItem> gunItem;
    std::optional<InventoryItem> stickerItem;
    InventoryItem gunItemCopy;
    engine::Handle<engine::Button> arrowCloser;
    engine::Handle<engine::Button> backgroundCloser;
    engine::Handle<engine::Button> applyButton;
    engine::Handle<engine::Image> gunImage;
    engine::Handle<engine::Image> gunRarityBackground;
    engine::Handle<engine::Text> gunName;
    engine::Handle<engine::Text> panelTitle;
    // The four slot buttons in slot order; each one's first child is the
    // image of the slot's content.
    std::vector<engine::Handle<engine::Button>> strickerButtons;
    bool isItBigReview = false;
    std::array<bool, 4> wereDeleted{};

    static void describe(engine::ComponentType::Builder<StickersPanelController>& type);

    // Makes an active copy of `panelTemplate` under `parent` for `gun` and, in
    // apply mode, `sticker`. Null, logged, when the template has no panel.
    static StickersPanelController* openCopy(engine::GameObject& panelTemplate, engine::GameObject* parent,
                                             const InventoryItem& gun, const std::optional<InventoryItem>& sticker);

    // Draws the weapon, binds the closers and sets the title (main menu).
    void initPanel();
    void initGunItem();
    // "stick" with a sticker item, "erase" without.
    void initPanelTitle();
    void initDeletedList();
    // Draws the four slots of `item`.
    void initStickerItems(const InventoryItem& item);
    void makeCopyOfGunItem();
    // The apply button can be tapped exactly while the copy differs from the
    // stored weapon in some slot.
    void checkIfcanActivateApplyButton();
    void initButtons();
    void initApplyButton();

    // A tap on slot `clickIndex` (0 to 3): apply mode puts the sticker there
    // alone, erase mode toggles the slot between cleared and as stored.
    void clickForSelectingStickerPlace(int clickIndex);
    // Stores the copy, and in apply mode uses up the sticker, then closes.
    // When the sticker or the weapon is no longer stored as the panel saw it,
    // or the store fails, nothing is written and the error popup shows.
    void applySticker();
    // Destroys the panel.
    void hidePanel();

protected:
    void start() override;

private:
    // Hides the closers and the weapon's picture and name.
    void hideMainMenuParts();
};
