#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/services/AdService.h"
#include "handover/MainMenuRowCellView.h"
#include "handover/TypeOfAction.h"
#include "inventory/screens/MainMenuData.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Sprite;
class Text;
class Transform;
}
class SingleItemController;

// A slot of an inventory row: one item card and its new-item marker. A tap
// on the card marks the item seen and opens the item's action menu next to
// the card; the menu's buttons run the actions below, each of which hands
// the item on (to "Roulete", "Gunreview" or a panel of the main menu) and
// closes the menu. At most one menu is open in the whole grid.
class MainMenuRowCellView : public engine::Component, public handover::MainMenuRowCellView {
public:
    engine::Handle<engine::Text> itemJsonDescriber;
    engine::Handle<SingleItemController> singleItem;
    static inline std::vector<std::shared_ptr<engine::Sprite>> rarity;
    // Handed over by the grid when it starts.
    static inline engine::ObjectHandle universalMenuPrefab;
    static inline engine::ObjectHandle sellPanel;
    static inline engine::ObjectHandle innerSellPanel;
    static inline engine::ObjectHandle reviewPanel;
    static inline engine::ObjectHandle CraftPanel;
    static inline engine::ObjectHandle InventoryPanel;
    static inline engine::ObjectHandle mainMenucanvas;
    engine::ObjectHandle newIcon;
    static inline engine::ObjectHandle ADVPanel;
    static inline engine::Handle<engine::Button> yes;
    static inline engine::Handle<engine::Button> no;
    int DataIndex = 0;
    std::function<void(MainMenuRowCellView*)> selected;
    engine::ObjectHandle closeButtonGameObj;
    engine::ObjectHandle menuCanvas;
    engine::ObjectHandle buttonForPromo;

    static void describe(engine::ComponentType::Builder<MainMenuRowCellView>& type);

    // Fills the slot from `data`, or empties it (card hidden) for none.
    void SetData(const MainMenuData* data);
    void SelectedChanged(bool selected);
    void OnSelected();

    // The card's tap: closes an open menu, reads the item back from the
    // card's hidden text, marks it seen (lowering "allItemsCount" once) and
    // opens its menu with the seven actions bound.
    void OnButtonClicked(const InventoryItem& clickedItem);
    void spawn_menu(const engine::ObjectHandle& menuPrefab, engine::Transform& itemTransform,
                    const InventoryItem& inventoryItem);
    // Destroys the open menu, its close button and its canvas.
    void DestroyCanvas();

    void openCase(const InventoryItem& temp);
    void inspectbuttonclicked();
    void craftbuttonclicked(TypeOfAction typeOfAction);
    void erraceController(const InventoryItem& temp);
    void showSellPanel();
    // The ad gate before the promo-code picker.
    void showADVPanel();
    void yesButton();
    void hidePanel();
    void OnRewardedVideoFinished();

    // Where the menu goes: right of the card when it fits, else left of it,
    // else over it, pushed inside the canvas. `canvas` is the canvas size,
    // `card` the card's position from the canvas centre, `slotWidth` the
    // slot's width, `menu` the menu's size.
    struct Placement {
        glm::vec2 position{0.0f};
        bool leftArrow = false;
        bool rightArrow = false;
        bool operator==(const Placement&) const = default;
    };
    static Placement placeMenu(glm::vec2 canvas, glm::vec2 card, float slotWidth, glm::vec2 menu);

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    // The item of the card's hidden text; none (logged) when it is missing.
    std::optional<InventoryItem> itemOfCard() const;
    static void destroyObject(engine::ObjectHandle& object);
    engine::AdService::OwnerAlive ownerAlive();
};
