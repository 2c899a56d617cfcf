/*
 * Holds the process-wide list of running tweens and builds the starters that drive them. A factory
 * call puts a new tween in the list and returns it; the end-of-frame hook calls update, which
 * advances the list and then prunes it. Start values are read only when a tween starts, and object
 * setters look their handle up again on each step, so a vanished target is skipped.
 */
#include "engine/anim/Tweens.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Built on first use and shared by every engine in the process, without a lock.
std::vector<std::shared_ptr<Tween>>& running()
{
    static std::vector<std::shared_ptr<Tween>> tweens;
    return tweens;
}

// A tween of the object's transform from its value at start to `to`.
template <class Get, class Set>
Tween::Starter transformStarter(ObjectHandle target, glm::vec3 to, Get get, Set set)
{
    // The starter dereferences the target unchecked; Tween tests for a lost target before calling
    // it, both in advance and in kill.
    return [target, to, get, set]() -> std::function<void(float)> {
        const glm::vec3 from = get(target->transform());
        return [target, from, to, set](float t) {
            if (GameObject* object = target.get())
                set(object->transform(), glm::mix(from, to, t));
        };
    };
}

// A tween of one axis of the local position, leaving the others free.
Tween::Starter localAxisStarter(ObjectHandle target, int axis, float to)
{
    return [target, axis, to]() -> std::function<void(float)> {
        const float from = target->transform().localPosition()[axis];
        return [target, axis, from, to](float t) {
            if (GameObject* object = target.get()) {
                // Reads the position afresh on each step, so an x and a y tween can run on one
                // object without undoing each other.
                glm::vec3 position = object->transform().localPosition();
                position[axis] = from + (to - from) * t;
                object->transform().setLocalPosition(position);
            }
        };
    };
}

} // namespace

void Tweens::install(Engine& engine)
{
    // Earlier tweens are dropped without their onKill callbacks, unlike in killAll.
    running().clear();
    // The frame time is read when the hook runs, not when it is added.
    engine.addHook(Engine::Hook::EndOfFrame, "tweens", [] { update(Time::deltaTime()); });
}

std::shared_ptr<Tween> Tweens::start(std::shared_ptr<Tween> tween)
{
    running().push_back(tween);
    return tween;
}

std::shared_ptr<Tween> Tweens::localMove(GameObject& object, glm::vec3 to, float duration)
{
    const ObjectHandle target = object.handle();
    return start(std::make_shared<Tween>(
        target, duration,
        transformStarter(target, to, [](const Transform& t) { return t.localPosition(); },
                         [](Transform& t, glm::vec3 v) { t.setLocalPosition(v); })));
}

std::shared_ptr<Tween> Tweens::localMoveX(GameObject& object, float to, float duration)
{
    return start(std::make_shared<Tween>(object.handle(), duration, localAxisStarter(object.handle(), 0, to)));
}

std::shared_ptr<Tween> Tweens::localMoveY(GameObject& object, float to, float duration)
{
    return start(std::make_shared<Tween>(object.handle(), duration, localAxisStarter(object.handle(), 1, to)));
}

std::shared_ptr<Tween> Tweens::scale(GameObject& object, glm::vec3 to, float duration)
{
    const ObjectHandle target = object.handle();
    return start(std::make_shared<Tween>(
        target, duration,
        transformStarter(target, to, [](const Transform& t) { return t.localScale(); },
                         [](Transform& t, glm::vec3 v) { t.setLocalScale(v); })));
}

std::shared_ptr<Tween> Tweens::fade(CanvasGroup& group, float to, float duration)
{
    // Two handles are in play: the tween is bound to the game object, so kill by object finds it,
    // while the lambdas hold the component whose alpha they change.
    const Handle<CanvasGroup> target(&group);
    return start(std::make_shared<Tween>(group.gameObject().handle(), duration, [target, to]() -> std::function<void(float)> {
        const float from = target->alpha;
        return [target, from, to](float t) {
            if (CanvasGroup* g = target.get())
                g->alpha = from + (to - from) * t;
        };
    }));
}

std::shared_ptr<Tween> Tweens::fade(Graphic& graphic, float to, float duration)
{
    const Handle<Graphic> target(&graphic);
    return start(std::make_shared<Tween>(graphic.gameObject().handle(), duration, [target, to]() -> std::function<void(float)> {
        const float from = target->color.a;
        // Writes only the alpha, so red, green and blue may be changed meanwhile.
        return [target, from, to](float t) {
            if (Graphic* g = target.get())
                g->color.a = from + (to - from) * t;
        };
    }));
}

std::shared_ptr<Tween> Tweens::value(float from, float to, float duration, std::function<void(float)> setter)
{
    // With no target the tween can never lose one. The start value is given by the caller, so the
    // starter has nothing to read and only hands back the setter's wrapper.
    return start(std::make_shared<Tween>(ObjectHandle(), duration, [from, to, setter]() -> std::function<void(float)> {
        return [from, to, setter](float t) {
            if (setter)
                setter(from + (to - from) * t);
        };
    }));
}

std::shared_ptr<Sequence> Tweens::sequence()
{
    auto made = std::make_shared<Sequence>();
    // Added directly because start returns a plain Tween pointer, and callers need the Sequence
    // type to append to it.
    running().push_back(made);
    return made;
}

int Tweens::kill(const GameObject& object, bool complete)
{
    int killed = 0;
    // Killing runs callbacks that may add tweens to the list; a copy keeps the loop's iterators
    // valid.
    const std::vector<std::shared_ptr<Tween>> snapshot = running();
    for (const auto& tween : snapshot) {
        // The active check skips tweens that ended but are not pruned yet, or that an earlier
        // kill's callback has just ended, so each counts at most once.
        if (tween->isActive() && tween->target().get() == &object) {
            tween->kill(complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::killAll()
{
    // A tween made by an onKill callback during the loop is not in this copy; the clear below
    // drops it before it starts, without callbacks.
    const std::vector<std::shared_ptr<Tween>> snapshot = running();
    for (const auto& tween : snapshot)
        tween->kill(false);
    running().clear();
}

int Tweens::activeCount()
{
    // The list's size would be too high, since finished tweens stay in it until the next update.
    int count = 0;
    for (const auto& tween : running()) {
        if (tween->isActive())
            ++count;
    }
    return count;
}

void Tweens::update(float deltaTime)
{
    // Tweens made by callbacks during this pass start on the next one.
    const std::vector<std::shared_ptr<Tween>> snapshot = running();
    // The copy also keeps each tween alive if a callback empties the list. Those killed meanwhile
    // return from advance at once.
    for (const auto& tween : snapshot) {
        // Tested at each tween's turn, so one put into a sequence by an earlier callback of this
        // pass is left to that sequence.
        if (!tween->inSequence())
            tween->advance(deltaTime);
    }
    // Sequence members leave the list as well, since the sequence shares ownership of them. A
    // finished tween, a member and a running tween leave just the running one.
    std::erase_if(running(), [](const std::shared_ptr<Tween>& t) { return !t->isActive() || t->inSequence(); });
}

} // namespace engine
