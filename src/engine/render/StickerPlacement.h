#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where and how one sticker picture is stamped on a weapon texture: resized
// to a `size` square, mirrored as the flags say, turned by `angle` degrees
// (counter-clockwise with y up), then stamped with its lower-left corner at
// `corner` (texture pixels from the bottom-left, fractions dropped).
struct StickerPlacement {
    int size = 0;
    glm::vec2 corner{0.0f};
    bool flipHorizontal = false;
    bool flipVertical = false;
    int angle = 0;
};

} // namespace engine
