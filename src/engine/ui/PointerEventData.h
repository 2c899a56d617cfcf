#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"

namespace engine {

// One pointer event as handlers see it. Positions are screen pixels,
// origin bottom-left; pointerId 0 is the mouse (and the first touch).
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The object that was hit when the pointer went down.
    ObjectHandle pressedObject;
    bool dragging = false;
};

} // namespace engine
