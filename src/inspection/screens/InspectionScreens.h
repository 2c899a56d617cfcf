#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the inspection screens' component types.
class InspectionScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
