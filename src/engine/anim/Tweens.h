#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"

namespace engine {

class CanvasGroup;
class Engine;
class GameObject;
class Graphic;

// Makes tweens and runs them: every tween made here is advanced once per
// frame (in the end-of-frame phase) until it finishes, unless it was put in
// a sequence. The returned pointer may be kept to kill the tween or add
// callbacks; dropping it does not stop the tween. Main thread only.
class Tweens {
public:
    // Adds the per-frame hook to `engine` and drops earlier tweens.
    static void install(Engine& engine);

    // The object's local position to `to`.
    static std::shared_ptr<Tween> localMove(GameObject& object, glm::vec3 to, float duration);
    static std::shared_ptr<Tween> localMoveX(GameObject& object, float to, float duration);
    static std::shared_ptr<Tween> localMoveY(GameObject& object, float to, float duration);
    // The object's local scale to `to`.
    static std::shared_ptr<Tween> scale(GameObject& object, glm::vec3 to, float duration);
    // A canvas group's alpha, or a graphic's colour alpha, to `to`.
    static std::shared_ptr<Tween> fade(CanvasGroup& group, float to, float duration);
    static std::shared_ptr<Tween> fade(Graphic& graphic, float to, float duration);
    // Any float, from `from` to `to`, handed to `setter`; bound to no object.
    static std::shared_ptr<Tween> value(float from, float to, float duration, std::function<void(float)> setter);
    static std::shared_ptr<Sequence> sequence();

    // Kills every running tween bound to `object`; returns how many.
    static int kill(const GameObject& object, bool complete = false);
    static void killAll();
    static int activeCount();

    // Advances every tween by `deltaTime` (the hook calls it).
    static void update(float deltaTime);

private:
    static std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);
};

} // namespace engine
