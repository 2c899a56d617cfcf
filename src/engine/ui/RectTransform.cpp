/*
 * Derives an element's rectangle from its anchors, sizeDelta and parent size, and converts between
 * anchored and local positions. rect works the size out anew on each call, whereas the position is
 * stored in the Transform. Changing an anchor or pivot therefore changes what anchoredPosition
 * returns without moving the element by itself; setAnchoredPosition has to be called after such a
 * change.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::describe(ComponentType::Builder<RectTransform>& type)
{
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::parentRect() const
{
    GameObject* parent = gameObject().parent();
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const
{
    if (const RectTransform* parent = parentRect()) {
        const glm::vec2 parentSize = parent->size();
        return rectInParentOfSize(&parentSize);
    }
    return rectInParentOfSize(nullptr);
}

Rect RectTransform::rectInParentOfSize(const glm::vec2* parentSize) const
{
    glm::vec2 size = sizeDelta;
    // Anchors that lie apart stretch with the parent: width 400, anchors 0.25 and 0.75 and
    // sizeDelta -20 give 200 - 20 = 180. Without a parent rectangle, sizeDelta alone is the size.
    if (parentSize)
        size += *parentSize * (anchorMax - anchorMin);
    size = glm::max(size, glm::vec2(0.0f));
    // The pivot is the local origin, so a width of 200 with pivot 0.5 starts at x = -100.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference() const
{
    const RectTransform* parent = parentRect();
    if (!parent)
        return {0.0f, 0.0f};
    const Rect area = parent->rect();
    // Between split anchors, the reference point sits at the pivot's fraction: anchors 0 and 1
    // with pivot 0.5 give the parent's middle.
    const glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return area.min() + area.size() * anchor;
}

glm::vec2 RectTransform::anchoredPosition() const
{
    return glm::vec2(transform().localPosition()) - anchorReference();
}

void RectTransform::setAnchoredPosition(glm::vec2 position)
{
    const glm::vec2 local = anchorReference() + position;
    // Anchoring works in the plane only, so the depth is carried over.
    const float z = transform().localPosition().z;
    transform().setLocalPosition({local.x, local.y, z});
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    const float parentSize = parentRect() ? parentRect()->size()[i] : 0.0f;
    // Solves the size formula of rectInParentOfSize for sizeDelta: 300 wide in a parent of 400
    // with anchors 0 and 1 needs -100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::worldRect() const
{
    return boundsInWorld(rect(), transform().localToWorldMatrix());
}

Rect RectTransform::boundsInWorld(const Rect& local, const glm::mat4& toWorld)
{
    // A corner (x, y) lands at origin + x * xAxis + y * yAxis; the bounds take
    // the smaller and larger term of each axis.
    const glm::vec2 origin(toWorld[3]);
    const glm::vec2 xAxis(toWorld[0]);
    const glm::vec2 yAxis(toWorld[1]);
    // Under a negative scale the terms swap order: x from -50 to 50 scaled by -2 gives 100 and
    // -100, hence the min and max below.
    const glm::vec2 x0 = xAxis * local.x, x1 = xAxis * local.xMax();
    const glm::vec2 y0 = yAxis * local.y, y1 = yAxis * local.yMax();
    return Rect::fromMinMax(origin + glm::min(x0, x1) + glm::min(y0, y1), origin + glm::max(x0, x1) + glm::max(y0, y1));
}

RectTransform& RectTransform::of(GameObject& object)
{
    if (auto* existing = object.getComponent<RectTransform>())
        return *existing;
    auto* added = object.addComponent<RectTransform>();
    // Throwing here lets callers use the returned reference without a check.
    if (!added)
        throw std::runtime_error("cannot add a RectTransform to " + object.path());
    return *added;
}

RectTransform& RectTransform::childArea(GameObject& parent, const std::string& name)
{
    // Looks for an existing child first, so repeated calls with one name do not pile up objects.
    GameObject* child = parent.find(name);
    if (!child)
        child = GameObject::create(name, &parent);
    if (!child)
        throw std::runtime_error("cannot make " + name + " under " + parent.path());
    return of(*child);
}

} // namespace engine
