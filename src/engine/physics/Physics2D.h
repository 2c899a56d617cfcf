#pragma once

#include <map>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

class BoxCollider2D;
class ComponentRegistry;
class Engine;

// The 2D trigger areas. Every fixed step compares the overlapping pairs of
// active colliders (at least one a trigger) with those of the previous step
// and sends onTriggerEnter2D / onTriggerExit2D to the components of both
// objects, each naming the other object. A pair ends, with an exit to the
// side still there, when a collider is disabled, deactivated or destroyed.
// Pairs are handled in a stable order (by the colliders' instance ids).
class Physics2D {
public:
    static void registerComponents(ComponentRegistry& registry);
    // Adds the fixed-step hook to `engine` and forgets earlier contacts.
    static void install(Engine& engine);

    // One fixed step of trigger detection (the hook calls it).
    static void step();
    static void reset();
    // The number of overlapping pairs after the last step.
    static std::size_t contactCount();

private:
    struct Contact {
        ObjectHandle a;
        ObjectHandle b;
    };
    static std::map<std::pair<std::uint64_t, std::uint64_t>, Contact>& contacts();
};

} // namespace engine
