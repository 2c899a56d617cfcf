#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::platform {

// Registration of the 3D component types (Camera, MeshRenderer), so that
// scenes can hold them headless and in the window alike.
class PlatformToolkit {
public:
    static void registerComponents(ComponentRegistry& registry);
};

} // namespace engine::platform
