#pragma once

#include "items/InventoryItem.h"
#include "items/InventoryItemSolid.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}

// One card of the price game: a catalog row shown with its price hidden, a
// pick button, and, once a card was picked, the revealed price with the
// cheapest, most expensive and picked markers.
class SingleExpItemController : public engine::Component {
public:
    InventoryItemSolid gunItemSolid;
    bool isMaxPrice = false;
    bool isMinPrice = false;
    InventoryItem gunItem;

    static inline std::string selectedGunKey;
    static inline std::string selectedSkinKey;

    engine::Color blue{0, 0, 200 / 255.0f, 1};
    engine::Color red{200 / 255.0f, 0, 0, 1};
    engine::Color green{0, 200 / 255.0f, 0, 1};

    engine::Handle<engine::Text> collectionName;
    engine::Handle<engine::Text> gun_name;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Image> collectionIcon;
    engine::Handle<engine::Image> gun_image;
    engine::Handle<engine::Image> rarityImage;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Button> select;
    engine::ObjectHandle min;
    engine::ObjectHandle max;
    engine::ObjectHandle selected;

    static void describe(engine::ComponentType::Builder<SingleExpItemController>& type);

    // The pick: remembers this card's keys, hides its pick button and asks
    // the game to reveal the prices.
    void selectButtonClicked();
    // Shows the price and the markers; a picked card that is not the most
    // expensive makes the round a loss.
    void AnimatePrice();
    bool picked() const;

protected:
    void onEnable() override;
};
