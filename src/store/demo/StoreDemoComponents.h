#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Orlindel::Tallybook {

// Registration of the demonstration screen's component types.
class StoreDemoComponents {
public:
    static void registerComponents(engine::ComponentRegistry& registry);
};

} // namespace Orlindel::Tallybook
