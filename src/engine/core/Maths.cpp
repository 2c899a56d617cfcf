/*
 * Converts between Euler angles and quaternions and offers interpolation and easing. No state is
 * kept here; smoothDamp leaves its spring state with the caller. Rotations passed to toEuler,
 * slerp and angle go through sanitized first, so a zero or non-finite one acts as no rotation
 * instead of spreading NaN.
 */
#include "engine/core/Maths.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

double toRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

double toDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

glm::dquat axisTurn(double degrees, const glm::dvec3& axis)
{
    // A quaternion holds half the angle: a 90 degree turn gets w = cos 45.
    const double half = toRadians(degrees) / 2.0;
    return glm::dquat(std::cos(half), axis * std::sin(half));
}
} // namespace

glm::quat Maths::fromEuler(const glm::vec3& degrees)
{
    const glm::dquat q = axisTurn(degrees.y, {0, 1, 0}) * axisTurn(degrees.x, {1, 0, 0}) * axisTurn(degrees.z, {0, 0, 1});
    return glm::quat(q);
}

glm::vec3 Maths::toEuler(const glm::quat& rotation)
{
    const glm::dquat q = glm::dquat(sanitized(rotation));
    const glm::dmat3 m = glm::mat3_cast(q);
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    double x = std::asin(sinX);
    double y = 0.0;
    double z = 0.0;
    // Near x = 90 or -90 the y and z turns share one axis and only their combination can be read.
    // z then stays 0 and y takes it all: (90, 50, 20) reads back as (90, 30, 0).
    if (std::abs(sinX) < 0.9999999) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrapped = [](double radians) {
        double degrees = std::fmod(toDegrees(radians), 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
        // Rounding can land a hair below 0 as 360.
        return static_cast<float>(degrees >= 360.0 - 1e-9 ? 0.0 : degrees);
    };
    return {wrapped(x), wrapped(y), wrapped(z)};
}

glm::quat Maths::sanitized(const glm::quat& rotation)
{
    const float length = glm::length(rotation);
    if (!std::isfinite(length) || length < 1e-6f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return rotation / length;
}

glm::quat Maths::slerp(const glm::quat& a, const glm::quat& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat from = sanitized(a);
    glm::quat to = sanitized(b);
    // q and -q are the same rotation; a negative dot product means the other sign is nearer.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return sanitized(glm::slerp(from, to, t));
}

float Maths::angle(const glm::quat& a, const glm::quat& b)
{
    // The dot product is the cosine of half the angle. Its sign carries no meaning here, and
    // rounding above 1 would make acos return NaN.
    const float dot = std::min(std::abs(glm::dot(sanitized(a), sanitized(b))), 1.0f);
    if (dot > 0.999999f)
        return 0.0f;
    return static_cast<float>(toDegrees(2.0 * std::acos(static_cast<double>(dot))));
}

float Maths::wrap180(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    // 270 becomes -90; 540 leaves 180, which stays, as does -180.
    degrees = std::fmod(degrees, 360.0f);
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

float Maths::repeat(float value, float length)
{
    float r = std::fmod(value, length);
    if (r < 0.0f)
        r += length;
    // Adding length to a tiny negative remainder can round to length itself, which lies outside
    // the range.
    return r >= length ? 0.0f : r;
}

glm::vec3 Maths::smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float deltaTime)
{
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // No overshoot: a step past the target stops on it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

} // namespace engine
