#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/WeaponItem.h"

namespace engine {
class Image;
}

// The sticker picture of "Gunreview": shown, in place of a model, when the
// inspected item is a sticker.
class ReviewSticker : public engine::Component {
public:
    engine::Handle<engine::Image> stickerImage;
    std::optional<WeaponItem> weapon;

    static void describe(engine::ComponentType::Builder<ReviewSticker>& type);

    // Shows the picture "Stickers/Applied/<skin key without spaces and
    // hyphens>" for a sticker and hides the image otherwise.
    void initStickerItem();

protected:
    void start() override;
};
