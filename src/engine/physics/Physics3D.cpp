/*
 * Turns the rigid bodies and reports new contacts between 3D colliders on each fixed step. step()
 * sorts the active components into bodies and shapes, lets each body turn through its hinge or
 * freely, and then tests pairs of shapes in their new poses. Pairs missing from the previous
 * step's set send a collision event to both objects; a pair that separates is dropped silently, so
 * touching again counts as new. Contacts are only reported here: nothing pushes the objects apart.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

bool live(const Component* component)
{
    return component && component->isActiveAndEnabled() && !component->pendingDestroy();
}

// One collider in a form the pair test can use: exactly one of `sphere` and `box` is set, and
// `collider` points to that same component for its id and object.
struct Shape {
    Component* collider = nullptr;
    SphereCollider* sphere = nullptr;
    BoxCollider* box = nullptr;
    bool moving = false;
};

// Whether two shapes meet; exact contact counts, as the comparisons include equality.
bool touches(const Shape& a, const Shape& b)
{
    if (a.sphere && b.sphere)
        return glm::distance(a.sphere->worldCenter(), b.sphere->worldCenter()) <=
               a.sphere->worldRadius() + b.sphere->worldRadius();
    if (a.sphere && b.box)
        return b.box->touchesSphere(a.sphere->worldCenter(), a.sphere->worldRadius());
    if (a.box && b.sphere)
        return a.box->touchesSphere(b.sphere->worldCenter(), b.sphere->worldRadius());
    // Two boxes: their world bounding boxes.
    glm::vec3 ca[8], cb[8];
    a.box->worldCorners(ca);
    b.box->worldCorners(cb);
    // Starting from the first corner gives real bounds without needing a huge initial value.
    glm::vec3 loA = ca[0], hiA = ca[0], loB = cb[0], hiB = cb[0];
    for (int i = 1; i < 8; ++i) {
        loA = glm::min(loA, ca[i]), hiA = glm::max(hiA, ca[i]);
        loB = glm::min(loB, cb[i]), hiB = glm::max(hiB, cb[i]);
    }
    // The boxes meet when their ranges overlap on all three axes: x ranges 0 to 1 and 1 to 2 still
    // touch, while a gap on a single axis separates them.
    return glm::all(glm::lessThanEqual(loA, hiB)) && glm::all(glm::lessThanEqual(loB, hiA));
}

void notify(const ObjectHandle& object, const ObjectHandle& other)
{
    ContactEvents::send(object, [&other](Component& component) { component.sendCollisionEnter(other); });
}

// One step for a body without a live hinge: slows its spin by the drag, then turns it about the
// axis of the angular velocity.
void turnFreely(Rigidbody& body, float deltaTime)
{
    // A drag of 0.5 over 0.02 s keeps 99% of the velocity; the clamp stops a large drag from
    // reversing the spin.
    glm::vec3 velocity = body.angularVelocity() * std::max(0.0f, 1.0f - body.angularDrag * deltaTime);
    body.setAngularVelocity(velocity);
    const float speed = glm::length(velocity);
    // A body at rest has no axis, and the division by `speed` below would fail.
    if (speed < 1e-7f)
        return;
    const glm::quat turn = glm::angleAxis(speed * deltaTime, velocity / speed);
    // The turn multiplies from the left because the angular velocity is in world axes; the other
    // order would turn about the body's own axes.
    body.transform().setRotation(Maths::sanitized(turn * body.transform().rotation()));
}

} // namespace

// The touching pairs after the last step, keyed by the two collider ids with the lower first.
std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<ObjectHandle, ObjectHandle>>& Physics3D::contacts()
{
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<ObjectHandle, ObjectHandle>> current;
    return current;
}

void Physics3D::registerComponents(ComponentRegistry& registry)
{
    registry.add<Rigidbody>("Rigidbody");
    registry.add<HingeJoint>("HingeJoint");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<BoxCollider>("BoxCollider");
}

void Physics3D::install(Engine& engine)
{
    reset();
    // Holds the engine by reference and reads the time step at each call, so a changed fixed step
    // takes effect.
    engine.addHook(Engine::Hook::FixedStep, "3D physics", [&engine] { step(engine.fixedDeltaTime()); });
}

void Physics3D::reset()
{
    contacts().clear();
}

std::size_t Physics3D::contactCount()
{
    return contacts().size();
}

void Physics3D::step(float deltaTime)
{
    // Bodies and shapes are kept apart because all the turning has to finish before any contact is
    // tested.
    std::vector<Shape> shapes;
    std::vector<Rigidbody*> bodies;
    for (Component* component : Engine::current().world().activeComponents()) {
        if (!live(component))
            continue;
        if (auto* body = dynamic_cast<Rigidbody*>(component))
            bodies.push_back(body);
        else if (auto* sphere = dynamic_cast<SphereCollider*>(component))
            shapes.push_back({sphere, sphere, nullptr});
        else if (auto* box = dynamic_cast<BoxCollider*>(component))
            shapes.push_back({box, nullptr, box});
    }

    for (Rigidbody* body : bodies) {
        auto* hinge = body->gameObject().getComponent<HingeJoint>();
        // A missing, disabled or dying hinge lets the body turn freely, so switching a hinge off
        // releases it.
        if (live(hinge))
            hinge->integrate(deltaTime, gravity);
        else
            turnFreely(*body, deltaTime);
    }

    // Gives each pair the same key in every step and the events a stable order; otherwise a
    // lasting contact could be reported again.
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape& a, const Shape& b) { return a.collider->instanceId() < b.collider->instanceId(); });
    for (Shape& shape : shapes)
        shape.moving = live(shape.collider->gameObject().getComponent<Rigidbody>());

    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<ObjectHandle, ObjectHandle>> now;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const Shape& a = shapes[i];
            const Shape& b = shapes[j];
            // Two shapes without bodies are skipped, as are shapes on one object; the geometric
            // test comes last because it costs the most.
            if ((!a.moving && !b.moving) || &a.collider->gameObject() == &b.collider->gameObject() || !touches(a, b))
                continue;
            // Stores handles so that the events below can cope with objects destroyed by an
            // earlier handler.
            now.emplace(std::pair{a.collider->instanceId(), b.collider->instanceId()},
                        std::pair{a.collider->gameObject().handle(), b.collider->gameObject().handle()});
        }
    const auto previous = std::exchange(contacts(), {});
    // Pairs already stored are skipped, so a lasting contact sends its event once, on the step it
    // begins.
    for (const auto& [key, pair] : now) {
        if (previous.count(key))
            continue;
        notify(pair.first, pair.second);
        notify(pair.second, pair.first);
    }
    // Replaces the old set whole, which is how separated pairs are forgotten.
    contacts() = std::move(now);
}

} // namespace engine
