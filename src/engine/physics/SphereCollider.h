#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A sphere for Physics3D's collision events: `center` in local units,
// `radius` scaled by the object's largest world scale.
class SphereCollider : public Component {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    static void describe(ComponentType::Builder<SphereCollider>& type);

    glm::vec3 worldCenter() const;
    float worldRadius() const;
};

} // namespace engine
