/*
 * Gathers the active children that have a rectangle and hands them, with the padded size, to the
 * subclass's arrange, which positions them through place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::rebuild()
{
    RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own)
        return;
    std::vector<RectTransform*> children;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->pendingDestroy())
            continue;
        if (RectTransform* area = child->getComponent<RectTransform>())
            children.push_back(area);
    }
    const glm::vec2 size = own->size();
    // Goes negative when the padding exceeds the rectangle, so arrange must cope with that.
    arrange(children, {size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom});
}

void LayoutGroup::place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const
{
    // Set before the position, because setAnchoredPosition computes from the anchors, and the size
    // with them.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    const float x = paddingLeft + offset.x + child.pivot.x * size.x;
    // y points up, so distances down are negated: padding 10, height 40 and pivot 0.5 give -30.
    const float y = -(paddingTop + offset.y + (1.0f - child.pivot.y) * size.y);
    child.setAnchoredPosition({x, y});
}

} // namespace engine
