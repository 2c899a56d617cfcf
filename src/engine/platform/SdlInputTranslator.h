#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/platform/InputEvent.h"

union SDL_Event;

namespace engine::platform {

// Turns SDL events into InputEvents: the left mouse button as touch 0 (other
// buttons are ignored), motion, wheel, keys, text input, window resize and
// close. Keeps which touch is down so that a motion with the button held
// reports touch 0. Pure translation: no SDL state is read or changed, so it
// works on synthetic events without a display.
class SdlInputTranslator {
public:
    // Sizes for mapping window coordinates (y down) to drawable pixels (y up).
    void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // The engine event for `event`, or none for events the game ignores.
    std::optional<InputEvent> translate(const SDL_Event& event);

    bool touching() const { return touching_; }

private:
    glm::vec2 toDrawable(float x, float y) const;

    glm::ivec2 window_{540, 960};
    glm::ivec2 drawable_{540, 960};
    bool touching_ = false;
};

} // namespace engine::platform
