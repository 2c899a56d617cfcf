/*
 * Places the sphere in world space from the object's transform, computed afresh at every call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::describe(ComponentType::Builder<SphereCollider>& type)
{
    type.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

glm::vec3 SphereCollider::worldCenter() const
{
    return transform().transformPoint(center);
}

float SphereCollider::worldRadius() const
{
    const glm::vec3 scale = transform().lossyScale();
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

} // namespace engine
