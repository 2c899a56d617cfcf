#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemSolid.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
}

// The item action menu copied from its template next to a tapped card: up
// to seven buttons, each shown only for the kinds of item it applies to,
// the pointer arrows of its frame and the list price beside Sell.
class UniversalInvenoryMenuControler : public engine::Component {
public:
    engine::ObjectHandle Open;
    engine::ObjectHandle Inspect;
    engine::ObjectHandle Stick;
    engine::ObjectHandle Erase;
    engine::ObjectHandle Craft;
    engine::ObjectHandle Sell;
    engine::ObjectHandle CreatePromo;
    engine::ObjectHandle LeftARW;
    engine::ObjectHandle RightARW;
    engine::ObjectHandle TopARW;
    engine::ObjectHandle ButtomARW;
    engine::Handle<engine::Text> Price;
    // The buttons by name ("Open" ... "CreatePromo"), made by bindButtons.
    std::map<std::string, engine::Handle<engine::Button>> buttonMap;
    // The item the menu acts on; set before InitPanel.
    std::optional<InventoryItem> item;
    // The catalog row of the item's keys, or none.
    std::optional<InventoryItemSolid> helperItem;

    static void describe(engine::ComponentType::Builder<UniversalInvenoryMenuControler>& type);

    // Which buttons an item gets. Open is shown for every non-weapon but can
    // be tapped on a fragment stack only from 10 fragments on.
    struct Buttons {
        bool open = false, openTappable = false, inspect = false, stick = false, erase = false, craft = false,
             sell = false, createPromo = false;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttonsFor(const InventoryItem& item, const std::optional<InventoryItemSolid>& helperItem);
    // The Sell line: the grey localized "Sell For" and the full list price
    // with the stickers' part, "0.00" in the invariant form.
    static std::string priceText(const InventoryItem& item);

    // bindButtons, then initItems.
    void InitPanel();
    void bindButtons();
    // Shows the buttons that `item` gets; nothing happens without an item.
    void initItems();
    // Replaces every tap listener of the named button with `newAction`; a
    // name that is not in buttonMap does nothing.
    void UpdateButtonAction(const std::string& buttonName, std::function<void()> newAction);
    // Shows the left and right arrows as asked, never the top and bottom ones.
    void InitArrows(bool left, bool right);
    void checkAbilityOfFragmentOpenenig();
    void initPrice();
    bool doesGunHabeAppliedSticker() const;
    // Fits the menu's height to the buttons that show: the column of its
    // first child (a vertical layout) keeps its padding and spacing, so a
    // menu of two buttons is as tall as two buttons.
    void fitToButtons();

    static constexpr float kFramePadding = 40.0f;
    static constexpr float kButtonSpacing = 10.0f;
};
