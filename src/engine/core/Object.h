#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// The shared part of a scene object that handles hold on to. The object
// clears `target` when it is deleted, so a handle can tell that it is gone
// without touching freed memory. Main thread only.
struct Anchor {
    Object* target = nullptr;
};
} // namespace detail

// The base of game objects and components: an instance id that is never
// reused within the process, the anchor that handles point at, and the
// mark of a pending destruction.
//
// Objects are owned by the engine (scenes own root objects, objects own
// their children and components); code outside the engine refers to them
// through Handle<T> across frames and through plain pointers only within
// one callback.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

    // True once destroy() was asked for this object (or, for a component,
    // for its game object); the object lives until the end of the frame.
    virtual bool pendingDestroy() const { return pendingDestroy_; }

    // Marks a game object (with its children) or a component for destruction
    // at the end of the current frame. A null target or a repeated call does
    // nothing. Needs a running engine (Engine::current()).
    static void destroy(Object* target);

protected:
    friend class World;
    bool pendingDestroy_ = false;

private:
    uint64_t instanceId_;
    std::shared_ptr<detail::Anchor> anchor_;
};

} // namespace engine
