#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/SellPanelController.h"
#include "items/InventoryItem.h"

#include <optional>

namespace engine {
class Button;
class Text;
} // namespace engine
class SingleItemController;

// The sell panel (sells the owned item it shows for 80 % of its value) and,
// with isitbuypanel, the market's buy panel (buys one copy of the skin it
// shows at its full price). Each opening shows the item in `temp` and keeps
// it: a press acts on the item shown, not on a later `temp`.
class SellPanelController : public engine::Component, public handover::SellPanelController {
public:
    engine::ObjectHandle bonusPanel;
    engine::Handle<engine::Button> arrow;
    engine::Handle<engine::Button> back;
    engine::Handle<engine::Button> sold;
    engine::Handle<engine::Button> inspect;
    engine::Handle<engine::Text> normalPrice;
    engine::Handle<engine::Text> percentedPrice;
    float sellPrice = 0.0f;
    bool isitbuypanel = false;
    float price = 0.0f;
    engine::ObjectHandle topPanel;
    engine::ObjectHandle marketLayout;
    engine::Handle<SingleItemController> singleItemController;

    static void describe(engine::ComponentType::Builder<SellPanelController>& type);

    // The sold button: sells the shown item, or buys it on the buy panel.
    void sellItem(bool buy);
    // Deactivates the panel, clicks, unbinds `sold`, counts an action.
    void hidePanel();
    // Opens the inspection of the shown item over the menu.
    void reviewItem();

    // The pattern number that buying the shown skin stores; the buy panel's
    // header draws it once the panel is open. Nothing before an opening.
    void setShownPattern(int skinIndex);

    // The item this opening shows, none before the first opening.
    const std::optional<InventoryItem>& shown() const { return shown_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::optional<InventoryItem> shown_;
};
