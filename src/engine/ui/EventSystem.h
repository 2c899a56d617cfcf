#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;
class Graphic;

// Turns pointer input into interface events.
//
// Pointer input (from the window, the input layer or a test) is queued and
// processed in the frame's input phase: each event raycasts the root
// canvases topmost first; inside a canvas the graphic drawn last (the last
// in tree order) wins. A graphic is hit when it is active and enabled, a
// raycast target, contains the point, lies inside every Mask above it and
// no CanvasGroup above it stops blocking raycasts. The hit then goes to the
// handlers (PointerHandlers.h). Main thread only.
class EventSystem {
public:
    // Adds the input-phase hook to `engine` (once per engine).
    static void install(Engine& engine);

    static void pointerDown(int pointerId, glm::vec2 position);
    static void pointerMove(int pointerId, glm::vec2 position);
    static void pointerUp(int pointerId, glm::vec2 position);

    // Presses and releases pointer 0 at the centre of the object's world
    // rectangle, so the tap goes through the same raycast as a player's.
    // False (logged) when the object has no RectTransform.
    static bool click(GameObject& object);
    // The same for an active object found by path; false (logged) when missing.
    static bool click(std::string_view objectPath);

    // Where a tap on the object presses: the centre of its world rectangle,
    // with the canvases laid out first. None when it has no RectTransform.
    static std::optional<glm::vec2> tapPoint(const GameObject& object);

    // The graphics under `position`, topmost first.
    static std::vector<Graphic*> raycastAll(glm::vec2 position);
    // The object whose click handlers a tap at `position` reaches: from the
    // topmost graphic there upward, the nearest object with an active
    // PointerClickHandler. Null when the tap would click nothing.
    static GameObject* clickTargetAt(glm::vec2 position);

    // Handles the queued pointer events now (the input hook calls this).
    static void processQueued();
    // Drops queued events and pointer state (tests between engines).
    static void reset();

    // Pixels a pressed pointer moves before a drag starts.
    static constexpr float kDragThreshold = 10.0f;

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int pointerId;
        glm::vec2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        ObjectHandle hovered;
        ObjectHandle downTarget;
        ObjectHandle clickTarget;
        ObjectHandle dragTarget;
    };

    static void handle(const Queued& event);
    static std::deque<Queued>& queue();
    static std::map<int, Pointer>& pointers();
};

} // namespace engine
