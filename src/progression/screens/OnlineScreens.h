#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the online screens' component types (counters, boards,
// promo codes) under their class names, and of the analytics hook slot.
class OnlineScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
