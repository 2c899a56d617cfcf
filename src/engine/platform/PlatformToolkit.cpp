/*
 * Registers the camera, mesh renderer and text mesh types under their names in the caller's
 * registry, and keeps no state itself.
 */
#include "engine/platform/PlatformToolkit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Camera.h"
#include "engine/platform/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine::platform {

void PlatformToolkit::registerComponents(ComponentRegistry& registry)
{
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<TextMesh>("TextMesh");
}

} // namespace engine::platform
