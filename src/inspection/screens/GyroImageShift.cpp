/*
 * Turns the device's attitude into a small offset from the image's starting position. start()
 * records that position and a reference attitude; each update() measures the turn since the
 * reference, scales and clamps it, and glides towards the result. RecalibrateGyro() replaces the
 * reference, while ResetPosition() moves the image back and leaves the reference alone.
 */
#include "inspection/screens/GyroImageShift.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"

void GyroImageShift::describe(engine::ComponentType::Builder<GyroImageShift>& type)
{
    type.method("ResetPosition", &GyroImageShift::ResetPosition);
    type.method("RecalibrateGyro", &GyroImageShift::RecalibrateGyro);
}

glm::quat GyroImageShift::GyroToVesko(const glm::quat& q)
{
    // The glm constructor takes w first, so the negated w leads the list.
    return glm::quat(-q.w, q.x, q.y, -q.z);
}

float GyroImageShift::NormalizeAngle(float angle)
{
    // Brings the angle into -180 to 180, so that a slight backward turn reported as 350 counts as
    // -10 and not as a huge forward one.
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

void GyroImageShift::start()
{
    engine::Input::setGyroscopeEnabled(true);
    // Recorded before the support check, so ResetPosition() has a valid target even without a
    // gyroscope.
    initialPosition = currentPosition = transform().position();
    if (!engine::Input::gyroscopeSupported()) {
        engine::Log::warning("Gyroscope is not supported on this device!");
        return;
    }
    initialGyroRotation = GyroToVesko(engine::Input::gyroscopeAttitude());
}

void GyroImageShift::update()
{
    if (!engine::Input::gyroscopeSupported())
        return;
    const glm::quat relative =
        glm::inverse(engine::Maths::sanitized(initialGyroRotation)) * GyroToVesko(engine::Input::gyroscopeAttitude());
    const glm::vec3 euler = engine::Maths::toEuler(relative);
    const float ex = NormalizeAngle(euler.x);
    const float ey = NormalizeAngle(euler.y);
    // A turn about y shifts the image along x, and one about x shifts it along y, both in the
    // opposite sense. With ey = 3 the shift is -0.3; from 5 degrees on it stays at the 0.5 limit.
    // The vertical limit of 1 is reached at 20 degrees.
    const float shiftX = std::clamp(-ey * SENSITIVITY_X, -MAX_SHIFT_X, MAX_SHIFT_X);
    const float shiftY = std::clamp(-ex * SENSITIVITY_Y, -MAX_SHIFT_Y, MAX_SHIFT_Y);
    const glm::vec3 target = initialPosition + glm::vec3(shiftX, shiftY, 0.0f);
    currentPosition =
        engine::Maths::smoothDamp(currentPosition, target, velocity, SMOOTHING_FACTOR, engine::Time::deltaTime());
    transform().setPosition(currentPosition);
}

void GyroImageShift::ResetPosition()
{
    transform().setPosition(initialPosition);
    currentPosition = initialPosition;
}

void GyroImageShift::RecalibrateGyro()
{
    if (engine::Input::gyroscopeSupported())
        initialGyroRotation = GyroToVesko(engine::Input::gyroscopeAttitude());
}
