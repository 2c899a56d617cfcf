#pragma once

#include "engine/core/Component.h"

namespace engine {

// The base of the controls: whether it reacts to the player.
class Selectable : public Component {
public:
    bool interactable = true;

    // interactable, active and enabled, and no canvas group above it says no.
    bool isInteractable() const;
};

} // namespace engine
