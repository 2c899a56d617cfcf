#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the roulette scene's component types under their class
// names, for the executable and the tests to call before loading scenes.
class ItemsScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
