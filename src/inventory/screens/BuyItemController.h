#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <optional>

namespace engine {
class Image;
class RectTransform;
class Text;
}

// The header of the market's buy panel: the skin's name and collection, a
// made-up number of buy requests and the StatTrack and pattern marks. Each
// opening shows the skin in SellPanelController::temp and, for a patterned
// skin, draws the pattern number that buying it directly stores; closing
// clears the hand-over and scrolls the panel back to the top.
class BuyItemController : public engine::Component {
public:
    std::optional<InventoryItem> gunItem;
    engine::Handle<engine::Text> topPanelSkinTitle;
    engine::Handle<engine::Text> collectionName;
    engine::Handle<engine::Text> countOfRequests;
    engine::Handle<engine::Text> stText;
    engine::Handle<engine::Image> collectionIcon;
    engine::Handle<engine::Image> stLogo;
    engine::Handle<engine::RectTransform> scrollContainer;
    engine::ObjectHandle patternIcon;

    static void describe(engine::ComponentType::Builder<BuyItemController>& type);

    // Fills the header from gunItem; without one the header hides itself.
    void initUI();

protected:
    void onEnable() override;
    void onDisable() override;
};
