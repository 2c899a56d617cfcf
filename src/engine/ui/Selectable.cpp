/*
 * Combines a control's own flag and lifetime state with the canvas groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const
{
    return interactable && isActiveAndEnabled() && !pendingDestroy() && CanvasGroup::interactableAt(gameObject());
}

} // namespace engine
