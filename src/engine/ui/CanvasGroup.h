#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

class GameObject;

// Alpha, interactivity and tap blocking for a whole subtree.
//
// alpha multiplies the drawn alpha of every graphic below; with
// interactable false no control below reacts; with blocksRaycasts false the
// graphics below are not hit by taps, which reach what lies beneath.
// Nested groups combine (alphas multiply, any false wins).
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(ComponentType::Builder<CanvasGroup>& type);

    // The combined values of the enabled groups at and above `object`.
    static float alphaAt(const GameObject& object);
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);
};

} // namespace engine
