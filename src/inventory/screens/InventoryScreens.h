#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the inventory's screen components.
class InventoryScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
