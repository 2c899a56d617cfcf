#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a root canvas as taking pointer events; the event system raycasts
// only canvases that carry one.
class GraphicRaycaster : public Component {};

} // namespace engine
