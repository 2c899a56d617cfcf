#pragma once

namespace engine {
class ComponentRegistry;
class Engine;
} // namespace engine

namespace app {

// The one place that wires every library into the engine: each library's
// component types into the registry (before any scene loads), and each
// library's frame hooks into a new Engine. A library that adds component
// types or hooks adds its call here.
class Registration {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
    static void install(engine::Engine& engine);
};

} // namespace app
