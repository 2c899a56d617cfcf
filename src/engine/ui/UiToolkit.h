#pragma once

namespace engine {

class ComponentRegistry;
class Engine;

// Wiring of the interface toolkit into the engine.
class UiToolkit {
public:
    // Registers every toolkit component type under its class name, so that
    // scenes can hold them.
    static void registerComponents(ComponentRegistry& registry);
    // Adds the toolkit's frame hooks (pointer events in the input phase) to
    // a new engine; call once per Engine.
    static void install(Engine& engine);
};

} // namespace engine
