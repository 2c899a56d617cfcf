#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Rotation and easing helpers in the conventions of the scene data: angles in
// degrees, Euler angles applied about z first, then x, then y (a rotation is
// Ry * Rx * Rz).
class Maths {
public:
    // The rotation of Euler angles (x, y, z) in degrees.
    static glm::quat fromEuler(const glm::vec3& degrees);
    // The Euler angles of a rotation, each in [0, 360); x is read in
    // [-90, 90] before the wrap, so (180, 35, 0) reads back as (0, 215, 180).
    // A zero quaternion reads as no rotation.
    static glm::vec3 toEuler(const glm::quat& rotation);

    // A rotation usable for drawing: a zero or non-finite quaternion becomes
    // no rotation, others are normalised.
    static glm::quat sanitized(const glm::quat& rotation);

    // The shortest-path spherical interpolation from `a` to `b`, t clamped to [0, 1].
    static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
    // The angle between two rotations in degrees; a dot product above
    // 0.999999 counts as 0.
    static float angle(const glm::quat& a, const glm::quat& b);

    // `degrees` brought into [-180, 180] by adding or taking off 360.
    static float wrap180(float degrees);
    // The floating remainder of `value` by `length`, in [0, length).
    static float repeat(float value, float length);

    // One step of a critically damped spring from `current` toward `target`
    // over about `smoothTime` seconds; `velocity` carries the spring's state
    // between calls. Never overshoots; a non-positive step changes nothing.
    static glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float deltaTime);
};

} // namespace engine
