#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the shared item interface's component types (item card,
// click sounds, error popup, frame rate, skin textures, small pictures,
// acquisition banner) under their class names.
class ItemsUi {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
