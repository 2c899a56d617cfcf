#pragma once

namespace engine {

class Engine;
class GameObject;

// Runs the review service once per frame and draws its notice, a small
// strip at the top of the screen above everything, while it is up.
class ReviewNotice {
public:
    // Adds the frame hook to `engine`.
    static void install(Engine& engine);
    // Updates the current service, then shows or removes the notice.
    static void frame();
    // The notice's root object while it is up (tests), else nullptr.
    static GameObject* noticeObject();
};

} // namespace engine
