#pragma once

namespace engine {
class ComponentRegistry;
}

// Registration of the clicker, rank, match, price-game, statistics and
// registration component types under their class names, and of the
// hook slots of the day totals.
class ProgressionScreens {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};
