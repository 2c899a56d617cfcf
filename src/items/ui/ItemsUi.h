#pragma once

namespace engine {
class ComponentRegistry;
class Engine;
}

// Registration of the shared item interface's component types (item card,
// click sounds, error popup, frame rate, skin textures, small pictures,
// acquisition banner) under their class names.
class ItemsUi {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
    // Frame hooks: the asset-pack service's transfers move on and deliver
    // their answers at the start of every frame.
    static void install(engine::Engine& engine);
};
