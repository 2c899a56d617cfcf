#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/TopSliderController.h"
#include "items/InventoryItem.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}

// The banner that slides in at the top of the main menu when the player has
// acquired, sold or received an item. A one-shot mailbox: a producer stores
// the item in `item` and raises one flag (with a price where needed); the
// next frame of a scene that holds the banner draws it and empties the box.
class TopSliderController : public engine::Component, public handover::TopSliderController {
public:
    engine::ObjectHandle panel;
    engine::ObjectHandle st;
    engine::ObjectHandle gunimage;
    engine::Handle<engine::Image> itemIMG;
    engine::Handle<engine::Image> itemSHADDOW;
    engine::Handle<engine::Button> close;
    engine::Handle<engine::Text> itemNAME;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> priceTitle;
    static bool canPlay;
    std::string sold;
    std::string buyed;
    std::string received;

    static void describe(engine::ComponentType::Builder<TopSliderController>& type);

    // Draws the posted item and empties the mailbox; the argument is unused.
    void showPanel(bool unused);
    // Plays "ShowSlider", 0.1 s after showPanel. It leaves the mailbox alone,
    // so an item posted meanwhile is shown on the next frame.
    void hidePanel();
    // Wraps the name in the colour of a rarity code; another code leaves it.
    void changeTextColor(const std::string& rarity);
    // Sets the text's rectangle width to its preferred width.
    static void AdjustWidth(engine::Text* text);
    static void clearNeededParams();

    // The name colour of a rarity code ("#RRGGBB"), "" for another code.
    static std::string rarityColour(const std::string& code);

protected:
    void start() override;
    void update() override;

private:
    void playPanelState(const std::string& state);
    void setPicture(const std::string& path);
};
