#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A body that Physics3D turns each fixed step: by its angular velocity
// (world axes, radians per second), slowed by `angularDrag`, and, with a
// HingeJoint on the same object, about the hinge only (see HingeJoint).
// Bodies do not move along; they turn about their object's origin.
class Rigidbody : public Component {
public:
    bool useGravity = true;
    float angularDrag = 0.05f;

    static void describe(ComponentType::Builder<Rigidbody>& type);

    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const glm::vec3& velocity);

private:
    glm::vec3 angularVelocity_{0.0f};
};

} // namespace engine
