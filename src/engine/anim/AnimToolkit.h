#pragma once

namespace engine {

class ComponentRegistry;
class Engine;

// Wiring of the animator and the tweens into the engine.
class AnimToolkit {
public:
    static void registerComponents(ComponentRegistry& registry);
    // Adds the tweens' per-frame hook to a new engine.
    static void install(Engine& engine);
};

} // namespace engine
