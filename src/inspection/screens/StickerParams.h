#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/StickerPlacement.h"

// One sticker place on a weapon's skin texture: the square's edge in texture
// pixels, its lower-left corner (x from the left, y from the bottom), the
// mirroring and the turn. The constructors that take an angle store its
// negation.
class StickerParams {
public:
    int stickerSize = 0;
    glm::vec2 coordinates{0.0f};
    bool flipHorizontal = false;
    bool flipVertical = false;
    int angle = 0;

    StickerParams(int stickerSize, glm::vec2 coordinates);
    StickerParams(int stickerSize, glm::vec2 coordinates, bool flipHorizontal, bool flipVertical);
    StickerParams(int stickerSize, glm::vec2 coordinates, int angle);
    StickerParams(int stickerSize, glm::vec2 coordinates, bool flipHorizontal, bool flipVertical, int angle);

    // The four places of a weapon key in slot order; empty for a key the
    // table lacks. Keys match exactly ("desert eagle", not "deagle").
    static std::vector<StickerParams> getStickerPlacements(const std::string& gunKey);

    // The compositor's form of this place.
    engine::StickerPlacement placement() const;
};
