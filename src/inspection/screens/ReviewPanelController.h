#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/InventoryItem.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
}
class SingleItemController;

// The 2D item panel of the main menu, for skins without a 3D texture: an
// item card and the captioned name, collection and rarity lines. The caller
// sets `inventoryItem` and activates the panel's object; the panel draws
// when it becomes active, forgets the item, and hides itself on close.
class ReviewPanelController : public engine::Component {
public:
    std::optional<InventoryItem> inventoryItem;
    engine::Handle<engine::Text> gunName;
    engine::Handle<engine::Text> collection;
    engine::Handle<engine::Text> rarity;
    engine::Handle<engine::Button> closePanel;
    engine::Handle<SingleItemController> singleItemController;

    static void describe(engine::ComponentType::Builder<ReviewPanelController>& type);

    // Draws `inventoryItem` (which must be set) and clears it.
    void InitPanel();
    // The rarity line: the grey caption and the coloured rarity word; the bare
    // caption for a code without a word.
    void initRarity();
    // Leaves exactly one close listener on closePanel.
    void bindButton();

    // The three captions of a "language" value; none for a value the game
    // has no texts for.
    struct Captions {
        std::string name, collection, rarity;
    };
    static std::optional<Captions> captionsFor(int language);

protected:
    void awake() override;
    void onEnable() override;

private:
    // The labels' texts in the scene, the captions of an unknown language.
    Captions sceneCaptions_;
    Captions shown_;
};
