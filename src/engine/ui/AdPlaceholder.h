#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class GameObject;
class LocalAdService;

// Runs the ad service once per frame and draws what the local ad service
// has up: the placeholder panel (top-most, kept across scene loads, taking
// every tap, with the placement, a countdown and a close button) and the
// banner strip at the bottom of the screen.
class AdPlaceholder {
public:
    // Adds the frame hook to `engine`.
    static void install(Engine& engine);
    // Updates the current service by this frame's time, then builds, updates
    // or removes the panel and the strip to match it.
    static void frame();

    // The panel's root object while it is up (tests), else nullptr.
    static GameObject* panelObject();
    // The banner strip's root object while it is up, else nullptr.
    static GameObject* bannerObject();

    static constexpr int kSortingOrder = 32000;

    // Stretches `object` over the part of its parent between the anchors
    // (the overlays' layout).
    static void stretch(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax);

private:
    static void syncPanel(LocalAdService* service);
    static void syncBanner(LocalAdService* service);
};

} // namespace engine
