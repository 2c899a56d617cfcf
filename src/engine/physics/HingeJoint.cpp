/*
 * Steps a hinge by reducing the body's motion to one signed speed about the axis and one angle
 * from the rest pose. Each step reads the speed from the Rigidbody, applies gravity, spring and
 * drag, subtracts the parent's turn, applies the limits, and writes the local rotation and the
 * angular velocity back. The rest pose from awake() is the reference for both the angle and the
 * axis.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
glm::vec3 unitAxis(const glm::vec3& axis)
{
    const float length = glm::length(axis);
    // A zero or non-finite axis falls back to local x, so normalizing never divides by zero.
    return length > 1e-6f && std::isfinite(length) ? axis / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::quat parentRotation(const GameObject& object)
{
    const GameObject* parent = object.parent();
    return parent ? parent->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace

void HingeJoint::describe(ComponentType::Builder<HingeJoint>& type)
{
    type.field("axis", &HingeJoint::axis)
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle)
        .field("useSpring", &HingeJoint::useSpring)
        .field("spring", &HingeJoint::spring)
        .field("damper", &HingeJoint::damper)
        .field("targetPosition", &HingeJoint::targetPosition);
}

void HingeJoint::awake()
{
    rest_ = transform().localRotation();
}

glm::vec3 HingeJoint::worldAxis() const
{
    // The rest rotation serves here because turning about the axis does not move the axis itself.
    return glm::normalize(parentRotation(gameObject()) * rest_ * unitAxis(axis));
}

void HingeJoint::integrate(float deltaTime, const glm::vec3& gravity)
{
    auto* body = gameObject().getComponent<Rigidbody>();
    // Written as a negation so that a NaN time step is rejected too.
    if (!body || !(deltaTime > 0.0f))
        return;
    const glm::vec3 a = worldAxis();
    // Just the part along the axis is kept; the write-back at the end drops any other spin.
    float speed = glm::dot(body->angularVelocity(), a);

    if (body->useGravity) {
        glm::vec3 centre(0.0f, -1.0f, 0.0f);
        if (auto* sphere = gameObject().getComponent<SphereCollider>())
            centre = sphere->center;
        const glm::vec3 arm = transform().rotation() * (centre * transform().lossyScale());
        const glm::vec3 across = arm - glm::dot(arm, a) * a;
        const float moment = glm::dot(across, across);
        // Torque over the squared distance from the axis, as for a point mass: an arm of 2 square
        // to the axis and to a gravity of 10 gives 2 * 10 / 4 = 5 rad/s². A centre on the axis has
        // no leverage and would divide by zero.
        if (moment > 1e-10f)
            speed += glm::dot(a, glm::cross(arm, gravity)) / moment * deltaTime;
    }
    if (useSpring)
        speed += (-spring * glm::radians(angle_ - targetPosition) - damper * speed) * deltaTime;
    // Clamped at zero so that a large drag stops the hinge instead of reversing it.
    speed *= std::max(0.0f, 1.0f - body->angularDrag * deltaTime);

    // The parent's turn about the axis since the last step: the body keeps
    // its world attitude, so it falls behind by that much.
    const glm::quat parentNow = parentRotation(gameObject());
    // Stays zero on the first step, when there is no earlier parent rotation to compare with.
    float lag = 0.0f;
    if (hasParentRotation_) {
        const glm::quat change = parentNow * glm::inverse(lastParentRotation_);
        const glm::vec3 v(change.x, change.y, change.z);
        // q and -q are the same rotation; abs(w) and the sign factor pick the shorter turn, from
        // -180 to 180 degrees.
        lag = glm::degrees(2.0f * std::atan2(glm::dot(v, a), std::abs(change.w))) * (change.w < 0.0f ? -1.0f : 1.0f);
    }
    lastParentRotation_ = parentNow;
    hasParentRotation_ = true;

    // If the parent turns 10 degrees about the axis while the speed is 0, the angle drops by 10
    // and the world attitude holds.
    angle_ += glm::degrees(speed * deltaTime) - lag;
    if (useLimits) {
        // Limits given in reverse order still form a valid range.
        const float low = std::min(minAngle, maxAngle);
        const float high = std::max(minAngle, maxAngle);
        if (angle_ < low || angle_ > high) {
            angle_ = std::clamp(angle_, low, high);
            speed = 0.0f;
        }
    }
    // Keeps a NaN angle, which passes the limit comparisons, out of the transform and the next
    // step.
    if (!std::isfinite(angle_))
        angle_ = 0.0f;
    transform().setLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), unitAxis(axis)));
    body->setAngularVelocity(a * speed);
}

} // namespace engine
