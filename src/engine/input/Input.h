#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace engine {

class Engine;
class GyroscopeSource;

// Device input as game code reads it during a frame.
//
// The window front end (or a test) reports mouse and touch events at any
// time; they take effect at the next frame's input phase, where touches get
// their phases (Began on the frame they start, Moved or Stationary after,
// Ended on the frame they lift, then gone). The left mouse button acts as
// touch 0. Every event also goes to the EventSystem as pointer input
// (the mouse and touch 0 as pointer 0). Main thread only.
class Input {
public:
    // Adds the input phase hook to `engine` and clears all state.
    static void install(Engine& engine);
    // Forgets every touch, button and queued event.
    static void reset();

    // --- reporting (window front end, tests) ---------------------------
    static void mouseMove(glm::vec2 position);
    static void mouseDown(int button, glm::vec2 position);
    static void mouseUp(int button, glm::vec2 position);
    static void touchDown(int fingerId, glm::vec2 position);
    static void touchMove(int fingerId, glm::vec2 position);
    static void touchUp(int fingerId, glm::vec2 position);

    // --- reading (game code) -------------------------------------------
    static int touchCount();
    // Touch `index` of this frame; an index out of range gives a default
    // touch (and is logged).
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    static glm::vec2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    // "Mouse X" / "Mouse Y": the mouse's movement this frame in pixels times
    // 0.1. Another name is logged and reads 0.
    static float getAxis(std::string_view name);

    // The gyroscope: none on the desktop ("not supported"), so the attitude
    // reads as no rotation unless a test set a source.
    static bool gyroscopeSupported();
    static glm::quat gyroscopeAttitude();
    static bool gyroscopeEnabled();
    static void setGyroscopeEnabled(bool enabled);
    // The caller keeps ownership; set null before destroying the source.
    static void setGyroscopeSource(GyroscopeSource* source);

    // Applies the reported events to the frame state (the input hook).
    static void beginFrame();
};

} // namespace engine
