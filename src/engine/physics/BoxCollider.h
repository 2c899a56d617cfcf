#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A box for Physics3D's collision events: `size` around `center`, both in
// local units, turned and scaled with the object.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void describe(ComponentType::Builder<BoxCollider>& type);

    // Whether the world sphere at `point` with `radius` touches the box.
    bool touchesSphere(const glm::vec3& point, float radius) const;
    // The eight world corners.
    void worldCorners(glm::vec3 corners[8]) const;
};

} // namespace engine
