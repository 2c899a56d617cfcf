/*
 * Implements what a component offers its subclasses and the physics libraries: enabling, timed
 * calls, routines and guarded callbacks. Most of it forwards to the world or scheduler of the
 * current Engine, which hold the actual bookkeeping. Starting something needs a running engine,
 * while cancelling and querying also work without one.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::transform() const
{
    return owner_->transform();
}

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // Outside a live scene only the flag changes and no hook runs. In a live one the world makes
    // the change, so that onEnable and onDisable go with it.
    if (!owner_ || !owner_->isLive()) {
        enabled_ = enabled;
        return;
    }
    Engine::current().world().setEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

bool Component::pendingDestroy() const
{
    // A component also counts as going away when its whole object is, even if it was not destroyed
    // itself.
    return pendingDestroy_ || (owner_ && owner_->pendingDestroy());
}

void Component::invoke(const std::string& name, float delay)
{
    // A rate of 0 means the call happens once.
    invokeRepeating(name, delay, 0.0f);
}

void Component::invokeRepeating(const std::string& name, float delay, float rate)
{
    // type_ is set by ComponentType::create(); without it every name counts as unknown.
    const ComponentType::Method* method = type_ ? type_->method(name) : nullptr;
    if (!method) {
        Log::error("invoke on " + ExceptionBarrier::describe(this) + ": no method \"" + name + "\"");
        return;
    }
    // The action holds a raw this and a pointer into the type's method table. That relies on
    // invocations being cancelled when the component is destroyed, and on the type living as long
    // as the registry.
    invokeRepeating(name, delay, rate, [this, method] { (*method)(*this); });
}

void Component::invoke(const std::string& name, float delay, std::function<void()> action)
{
    invokeRepeating(name, delay, 0.0f, std::move(action));
}

void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> action)
{
    Engine::current().scheduler().addInvocation(*this, name, delay, rate, std::move(action));
}

void Component::cancelInvoke()
{
    if (Engine* engine = Engine::currentOrNull())
        engine->scheduler().cancelInvocations(*this, nullptr);
}

void Component::cancelInvoke(const std::string& name)
{
    if (Engine* engine = Engine::currentOrNull())
        engine->scheduler().cancelInvocations(*this, &name);
}

bool Component::isInvoking() const
{
    Engine* engine = Engine::currentOrNull();
    // Without an engine nothing can be pending, so the answer is false.
    return engine && engine->scheduler().hasInvocation(*this, nullptr);
}

bool Component::isInvoking(const std::string& name) const
{
    Engine* engine = Engine::currentOrNull();
    return engine && engine->scheduler().hasInvocation(*this, &name);
}

RoutineId Component::startCoroutine(Routine routine)
{
    // Checked before the scheduler sees the routine, because starting it runs it up to its first
    // wait. On refusal the routine is dropped and the caller gets 0.
    if (!owner_ || !owner_->isLive() || !owner_->activeInHierarchy() || pendingDestroy()) {
        Log::error("startCoroutine on " + ExceptionBarrier::describe(this) +
                   ": the object is inactive or being destroyed; the routine does not run");
        return 0;
    }
    return Engine::current().scheduler().startRoutine(*this, std::move(routine));
}

void Component::stopCoroutine(RoutineId id)
{
    if (Engine* engine = Engine::currentOrNull())
        engine->scheduler().stopRoutine(*this, id);
}

void Component::stopAllCoroutines()
{
    if (Engine* engine = Engine::currentOrNull())
        engine->scheduler().stopRoutines(*this);
}

namespace {
// The common gate of the three senders below. It leaves enabled_ out on purpose of the contract
// that disabled components still receive contacts. The component must be attached, since
// gameObject() dereferences the owner. `what` names the hook for the exception barrier.
template <class Hook>
void sendPhysics(Component& component, const char* what, Hook hook)
{
    GameObject& object = component.gameObject();
    if (!object.isLive() || !object.activeInHierarchy() || component.pendingDestroy())
        return;
    ExceptionBarrier::run(what, &component, hook);
}
} // namespace

void Component::sendTriggerEnter2D(const ObjectHandle& other)
{
    sendPhysics(*this, "onTriggerEnter2D", [&] { onTriggerEnter2D(other); });
}

void Component::sendTriggerExit2D(const ObjectHandle& other)
{
    sendPhysics(*this, "onTriggerExit2D", [&] { onTriggerExit2D(other); });
}

void Component::sendCollisionEnter(const ObjectHandle& other)
{
    sendPhysics(*this, "onCollisionEnter", [&] { onCollisionEnter(other); });
}

} // namespace engine
