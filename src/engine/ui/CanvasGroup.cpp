/*
 * Combines canvas groups by walking from an object up through its parents: each query starts from
 * a neutral value, 1 or true, and folds in every enabled group it meets, so an object without
 * groups keeps that neutral value.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <class F>
void forEachGroup(const GameObject& object, F&& visit)
{
    for (const GameObject* at = &object; at; at = at->parent()) {
        for (CanvasGroup* group : at->getComponents<CanvasGroup>()) {
            // Only the component's own enabled flag is tested here, not whether its object is
            // active.
            if (group->enabled())
                visit(*group);
        }
    }
}

} // namespace

void CanvasGroup::describe(ComponentType::Builder<CanvasGroup>& type)
{
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::alphaAt(const GameObject& object)
{
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& object)
{
    bool interactable = true;
    forEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object)
{
    bool blocks = true;
    forEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine
