/*
 * Answers a collision with a tagged object by running a coroutine that lifts the hinge's limits,
 * sets the spin one physics step later and restores the limits after a wait. Both parts are
 * reached through handles that start() looks up.
 */
#include "inspection/screens/CharmBounce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"

void CharmBounce::describe(engine::ComponentType::Builder<CharmBounce>& type)
{
    type.field("bounceAngularSpeed", &CharmBounce::bounceAngularSpeed)
        .field("unlockDuration", &CharmBounce::unlockDuration)
        .field("bounceTag", &CharmBounce::bounceTag);
}

void CharmBounce::start()
{
    rb = gameObject().getComponent<engine::Rigidbody>();
    hinge = gameObject().getComponent<engine::HingeJoint>();
}

void CharmBounce::onCollisionEnter(const engine::ObjectHandle& other)
{
    // The empty handle is ruled out first, because the tag is read through it.
    if (!other || other->tag() != bounceTag)
        return;
    engine::Log::info("BOUNCE TRIGGERED");
    // A hit in the physics step before the first set-up still finds the parts.
    if (!rb || !hinge)
        start();
    startCoroutine(ApplyBounceImpulse());
}

engine::Routine CharmBounce::ApplyBounceImpulse()
{
    if (engine::HingeJoint* joint = hinge.get())
        joint->useLimits = false;
    co_await engine::NextFixedStep{};
    // Each handle is read again after a wait, since the part may have gone while the routine was
    // suspended; a missing part just skips its step.
    if (engine::Rigidbody* body = rb.get())
        body->setAngularVelocity({0.0f, bounceAngularSpeed, 0.0f});
    co_await engine::WaitForSeconds{unlockDuration};
    if (engine::HingeJoint* joint = hinge.get())
        joint->useLimits = true;
}
