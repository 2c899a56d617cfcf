#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class ComponentType;
class GameObject;
class Transform;

// A behaviour attached to a game object, called back by the frame loop.
//
// Lifecycle, each call behind the exception barrier:
// - awake: once, when the object is first active in a live scene (at load,
//   instantiate, addComponent or activation), even if the component is disabled;
// - onEnable / onDisable: on every change of "active and enabled", including
//   a parent's activation change, and onDisable before destruction;
// - start: once, at the next update phase after the first onEnable, before
//   the first update; never inside the call that enabled it;
// - update / lateUpdate: every frame while active and enabled;
// - onDestroy: once, at the end of the frame of destroy(), for awakened components.
// Within one phase, components run by their type's execution order, then in
// tree order. A component is owned by its game object; create it with
// GameObject::addComponent or from scene data. Main thread only.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The registered type: name, execution order and field table.
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    // Enables or disables the component; onEnable / onDisable run before this
    // returns when the object is active in a live scene.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool pendingDestroy() const override;

    // A handle to this component as its own type.
    template <class T>
    Handle<T> handleAs() { return Handle<T>(dynamic_cast<T*>(this)); }

    // --- timed invocation by name --------------------------------------
    // Calls the method `name` of this component's method table after `delay`
    // seconds of game time (at the invocation phase of the first frame whose
    // time reaches it). An unknown name is logged and nothing is scheduled.
    // Pending invocations are cancelled when the component is destroyed;
    // they keep running while the object is inactive.
    void invoke(const std::string& name, float delay);
    // The same, then every `rate` seconds (rate <= 0: once).
    void invokeRepeating(const std::string& name, float delay, float rate);
    // Forms that run `action` under `name` instead of a table method.
    void invoke(const std::string& name, float delay, std::function<void()> action);
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> action);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking() const;
    bool isInvoking(const std::string& name) const;

    // --- routines ------------------------------------------------------
    // Runs `routine` up to its first wait before returning, then resumes it
    // from the frame loop. Routines stop (their frames are destroyed) when the
    // object is deactivated or the component destroyed; disabling the
    // component alone does not stop them. Starting one on an inactive object
    // logs an error and gives RoutineId 0.
    RoutineId startCoroutine(Routine routine);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();

    // --- physics callbacks ---------------------------------------------
    // Called by the physics libraries; each runs the matching hook behind the
    // exception barrier when the object is active in a live scene and not
    // being destroyed. A disabled component still receives them.
    void sendTriggerEnter2D(const ObjectHandle& other);
    void sendTriggerExit2D(const ObjectHandle& other);
    void sendCollisionEnter(const ObjectHandle& other);

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(const ObjectHandle& /*other*/) {}
    virtual void onTriggerExit2D(const ObjectHandle& /*other*/) {}
    virtual void onCollisionEnter(const ObjectHandle& /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class ComponentType;
    friend class ObjectCopier;
    friend class SceneReader;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // True between onEnable and onDisable.
    bool enabledCalled_ = false;
    bool destroyed_ = false;
};

} // namespace engine
