/*
 * Shows or hides strip cells as they enter a trigger area, with the name of the area's own object
 * deciding which.
 */
#include "items/screens/RouleteOptimizer.h"

#include "engine/core/GameObject.h"

void RouleteOptimizer::onTriggerEnter2D(const engine::ObjectHandle& other)
{
    engine::GameObject* cell = other.get();
    if (!cell)
        return;
    if (gameObject().name() == "shower") {
        // Only the first child is switched on, so a cell that was switched off as a whole stays
        // hidden.
        if (engine::GameObject* shown = cell->child(0))
            shown->setActive(true);
    } else {
        cell->setActive(false);
    }
}
