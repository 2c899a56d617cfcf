#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

// The sell-all button of the inventory: a first step with a closer, then a
// confirmation that shows what everything priced would pay and sells it in
// one batch of the save file.
class SellAllItems : public engine::Component {
public:
    engine::ObjectHandle sellAllItemsBack;
    engine::ObjectHandle sellAllItemsButton; // carries the button that opens the confirmation
    engine::Handle<engine::Button> sellAllItemsButtonCloser;
    engine::ObjectHandle sellAllItemsPanel;
    engine::Handle<engine::Text> yourInventoryPrice;
    engine::Handle<engine::Button> sellCancel;
    engine::Handle<engine::Button> sellBackCancel;
    engine::Handle<engine::Button> sellConfirm;
    std::vector<std::string> itemsForDeleating;

    static void describe(engine::ComponentType::Builder<SellAllItems>& type);

    // Opens the confirmation with the total the sale would pay.
    void ShowSellingPanel();
    // What selling everything would pay; lists the keys it would delete.
    float getPriceOfInventory();
    // Sells every priced weapon and sticker at once.
    void sellAllItems();
    void closeSellingPanel();
    // Fits the width of `text`'s box to the text, keeping its height.
    void changeWidthOfContainer(engine::Text& text);

protected:
    void start() override;
};
