#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace engine {

class ComponentRegistry;
class Engine;

// The little 3D physics of hanging charms. Each fixed step it turns every
// Rigidbody (about its HingeJoint when it has one), then compares the
// touching collider pairs (sphere or box colliders, at least one of them on
// an object with a Rigidbody) with those of the previous step and sends
// onCollisionEnter to the components of both objects for every pair that
// began to touch, each naming the other object. Pairs go in a stable order
// (by the colliders' instance ids). Colliders of one object never collide.
class Physics3D {
public:
    static void registerComponents(ComponentRegistry& registry);
    // Adds the fixed-step hook to `engine` and forgets earlier contacts.
    static void install(Engine& engine);

    static void step(float deltaTime);
    static void reset();
    static std::size_t contactCount();

    static constexpr glm::vec3 gravity{0.0f, -9.81f, 0.0f};

private:
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<ObjectHandle, ObjectHandle>>& contacts();
};

} // namespace engine
