/*
 * Answers two geometric questions about a box that is stored in local units and placed by its
 * object's transform: whether a world-space sphere reaches it, and where its corners lie.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::describe(ComponentType::Builder<BoxCollider>& type)
{
    type.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

bool BoxCollider::touchesSphere(const glm::vec3& point, float radius) const
{
    // The closest point of the box in local units, compared in world units.
    const glm::vec3 local = transform().inverseTransformPoint(point);
    // A negative size would swap the bounds, and glm::clamp needs min <= max; abs keeps them
    // ordered.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 closest = glm::clamp(local, center - half, center + half);
    // A sphere centre inside the box clamps to itself, so the distance is about 0 and it touches.
    return glm::distance(transform().transformPoint(closest), point) <= radius;
}

void BoxCollider::worldCorners(glm::vec3 corners[8]) const
{
    const glm::vec3 half = size * 0.5f;
    for (int c = 0; c < 8; ++c) {
        // Bits 0, 1 and 2 of `c` pick the side on x, y and z: c = 5 (binary 101) gives (+1, -1,
        // +1).
        const glm::vec3 sign((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
        corners[c] = transform().transformPoint(center + sign * half);
    }
}

} // namespace engine
