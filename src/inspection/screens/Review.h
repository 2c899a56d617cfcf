#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/Review.h"
#include "items/InventoryItem.h"

namespace engine {
class Button;
class Image;
class Text;
}

// The screen component of the inspection scene "Gunreview": the weapon and
// skin name, the collection with its logos, the rarity over a glow in its
// colour, the StatTrack label, the stickers of the owned item and the
// pattern number. The back button returns to where the inspection came from.
//
// Everything shown comes from the hand-over statics, which the opening
// screens set before they load the scene; a start without `weaponItem` is
// logged and goes to "SampleScene". When the object goes, every hand-over
// static is cleared but `openfromInventory`, which the main menu reads.
class Review : public engine::Component, public handover::Review {
public:
    engine::Handle<engine::Image> shiner;
    engine::Handle<engine::Image> mainColLogo;
    engine::Handle<engine::Image> secondColLogo;
    engine::Handle<engine::Text> gunname;
    engine::Handle<engine::Text> collection;
    engine::Handle<engine::Text> st;
    engine::Handle<engine::Text> rarity;
    engine::Handle<engine::Button> back;
    engine::ObjectHandle stickersContainer;
    // One sticker icon (an object with an image), kept outside the container.
    engine::ObjectHandle stickerTemplate;
    engine::ObjectHandle smoke;
    engine::ObjectHandle patternIcon;
    engine::Handle<engine::Text> patternText;

    std::string collectionSTR;

    static void describe(engine::ComponentType::Builder<Review>& type);

    void backtoNeeded();
    void checkRarity();
    void checkCollection();
    void showStickers(const std::optional<InventoryItem>& item);
    void patternController();
    void setPerfectWigth();

protected:
    void start() override;
    void onDestroy() override;
};
