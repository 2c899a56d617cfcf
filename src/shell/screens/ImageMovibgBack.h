#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class RawImage;
}

// Scrolls the texture of its raw image with game time: each frame the
// texture rectangle starts at (x, y), the fractional parts of time ×
// scrollSpeed (negated on a reversed axis), with its size kept.
class ImageMovibgBack : public engine::Component {
public:
    float scrollSpeed = 0.15f;
    bool moveByX = true;
    bool moveByY = true;
    bool moveByX_Reverse = true;
    bool moveByY_Reverse = true;

    static void describe(engine::ComponentType::Builder<ImageMovibgBack>& type);

protected:
    void update() override;

private:
    engine::Handle<engine::RawImage> rawImage;
    float x = 0.0f;
    float y = 0.0f;
};
