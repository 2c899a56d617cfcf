#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A 3D view: draws the mesh renderers from its object's position, looking
// down its local -z axis with +y up, into the whole screen. By default it
// draws before the interface; with `drawAfterCanvasesBelow` set it draws
// after every root canvas whose sorting order is below that value (and
// before the others), so a view laid over a menu covers the menu's
// canvases. Cameras draw in ascending `depth`; a camera with clearSolid
// fills the screen with `backgroundColor` first, otherwise it keeps what
// was drawn before it and clears only depth.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0.0f;
    bool clearSolid = true;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int drawAfterCanvasesBelow = std::numeric_limits<int>::min();

    static void describe(ComponentType::Builder<Camera>& type);

    glm::mat4 viewMatrix() const;
    // For a screen of `aspect` = width / height.
    glm::mat4 projectionMatrix(float aspect) const;

    // Active and enabled cameras of the loaded scenes, by ascending depth.
    static std::vector<Camera*> allCameras();
};

} // namespace engine
