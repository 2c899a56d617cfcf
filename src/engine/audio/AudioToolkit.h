#pragma once

namespace engine {

class ComponentRegistry;

// Registration of the audio component types.
class AudioToolkit {
public:
    static void registerComponents(ComponentRegistry& registry);
};

} // namespace engine
