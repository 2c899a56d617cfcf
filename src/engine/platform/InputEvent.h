#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine::platform {

// One device event in the engine's terms. Positions are in drawable pixels
// with the origin at the bottom-left (y up), as the interface lays out.
struct InputEvent {
    enum class Type {
        TouchBegan,      // pointer `pointerId` went down at `position`
        TouchMoved,      // moved by `delta` to `position` (also with no button down: pointerId -1)
        TouchEnded,      // went up at `position`
        Scroll,          // wheel by `delta` (x right, y away from the user)
        KeyDown,         // `key` is SDL's key name ("Return", "Backspace", "A", "Escape")
        KeyUp,
        Text,            // `text` is UTF-8 typed text
        Resized,         // new drawable size in `size`
        Quit,            // the window was closed
    };

    Type type = Type::Quit;
    int pointerId = 0;   // the mouse is touch 0
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::ivec2 size{0};
    std::string key;
    std::string text;
    bool repeat = false; // key auto-repeat
};

} // namespace engine::platform
