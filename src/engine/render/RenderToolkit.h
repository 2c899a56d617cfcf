#pragma once

namespace engine {

class ComponentRegistry;

// Registration of the 3D component types (Camera, MeshRenderer, TextMesh).
// They hold scene data only, so scenes that use them load and run headless;
// the window's scene drawer is what draws them.
class RenderToolkit {
public:
    static void registerComponents(ComponentRegistry& registry);
};

} // namespace engine
