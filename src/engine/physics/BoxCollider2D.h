#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Rect.h"

namespace engine {

// A rectangle in world space for 2D trigger areas: `size` and `offset` in
// the object's local units, placed by its transform (position and scale;
// rotation is ignored). Two colliders overlap while their world rectangles
// intersect; when at least one of them is a trigger, Physics2D reports the
// start and the end of the overlap to both objects.
class BoxCollider2D : public Component {
public:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;

    static void describe(ComponentType::Builder<BoxCollider2D>& type);

    Rect worldRect() const;
};

} // namespace engine
