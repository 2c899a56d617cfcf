/*
 * Pairs each 3D component class with its string name in the registry the caller passes; nothing is
 * kept here between calls.
 */
#include "engine/render/RenderToolkit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RenderToolkit::registerComponents(ComponentRegistry& registry)
{
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<TextMesh>("TextMesh");
}

} // namespace engine
