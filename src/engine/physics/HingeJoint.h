#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// Holds its object's Rigidbody to one turn about `axis` (local, through the
// object's origin), integrated as one degree of freedom: the body's angular
// velocity along the axis, gravity's pull on the body's centre (its sphere
// collider's centre), the drag, and the parent's own turn, which the body
// lags behind. With `useLimits` the angle from the rest pose stays within
// [minAngle, maxAngle] degrees and stops dead at a limit. With `useSpring`
// a spring pulls the angle toward `targetPosition` degrees: `spring` is the
// angular acceleration (radians per second²) per radian away from it and
// `damper` takes that much of the speed per second, so a hinge that gravity
// cannot turn back (one about the vertical) still comes to rest there.
class HingeJoint : public Component {
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
    bool useSpring = false;
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static void describe(ComponentType::Builder<HingeJoint>& type);

    // Degrees from the rest pose (the local rotation at awake).
    float angle() const { return angle_; }
    // The hinge axis in world space.
    glm::vec3 worldAxis() const;

    // Physics3D's step of this hinge; `gravity` in world units per second².
    void integrate(float deltaTime, const glm::vec3& gravity);

protected:
    void awake() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat lastParentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasParentRotation_ = false;
    float angle_ = 0.0f;
};

} // namespace engine
