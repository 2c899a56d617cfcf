/*
 * Activates its own object once, from the start callback.
 */
#include "shell/screens/CheckAnimationStatus.h"

#include "engine/core/GameObject.h"

void CheckAnimationStatus::start()
{
    gameObject().setActive(true);
}
