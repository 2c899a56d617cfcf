/*
 * Turns a local size and offset into an axis-aligned world rectangle, computed afresh from the
 * transform on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::describe(ComponentType::Builder<BoxCollider2D>& type)
{
    type.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger);
}

Rect BoxCollider2D::worldRect() const
{
    const glm::vec2 centre(transform().transformPoint(glm::vec3(offset, 0.0f)));
    // abs keeps a mirrored object's width positive: size (2, 1) at scale (-3, 2) gives (6, 2).
    const glm::vec2 extent = glm::abs(size * glm::vec2(transform().lossyScale()));
    return {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
}

} // namespace engine
