#pragma once

namespace engine {
class GameObject;
}

// Keeping a service object alive across scene loads. The engine keeps the
// root of an object's tree, so a service placed inside a menu canvas would
// keep the whole canvas; the service's object leaves its parent first.
class LongLivedObject {
public:
    // Moves `object` to the root of its scene (world placement kept) and
    // keeps it across scene loads.
    static void keep(engine::GameObject& object);
};
