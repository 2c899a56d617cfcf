#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One finger on the screen during a frame. Positions in screen pixels,
// origin bottom-left.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    Phase phase = Phase::Began;
};

} // namespace engine
