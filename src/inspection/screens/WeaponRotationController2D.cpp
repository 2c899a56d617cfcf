/*
 * Plays an eased turn on a target's local rotation when the component starts. start sets the final
 * angles and shows them, then launches the routine, which recomputes currentRotationXY each frame
 * and passes it to UpdateRotation.
 */
#include "inspection/screens/WeaponRotationController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void WeaponRotationController2D::describe(engine::ComponentType::Builder<WeaponRotationController2D>& type)
{
    type.field("targetObject", &WeaponRotationController2D::targetObject)
        .field("initialRotationXY", &WeaponRotationController2D::initialRotationXY)
        .field("rotationSpeedX", &WeaponRotationController2D::rotationSpeedX)
        .field("rotationSpeedY", &WeaponRotationController2D::rotationSpeedY)
        .field("inertiaDuration", &WeaponRotationController2D::inertiaDuration)
        .field("inertiaDamp", &WeaponRotationController2D::inertiaDamp)
        .field("rotationDuration", &WeaponRotationController2D::rotationDuration)
        .field("returnSpeedXY", &WeaponRotationController2D::returnSpeedXY)
        .field("N", &WeaponRotationController2D::N);
}

glm::vec2 WeaponRotationController2D::NormalizeRotation(const glm::vec2& angles)
{
    return {engine::Maths::repeat(angles.x, 360.0f), engine::Maths::repeat(angles.y, 360.0f)};
}

void WeaponRotationController2D::start()
{
    // The target is needed at this moment: without one no routine is started, and setting it later
    // does not begin the turn.
    if (!targetObject)
        return;
    currentRotationXY = NormalizeRotation(initialRotationXY);
    // The limits are built from the raw setting, not the wrapped angle: an initial y of -30 gives
    // a current y of 330 but limits of -90 and 30.
    minRotationXY = {initialRotationXY.x, initialRotationXY.y - 60.0f};
    maxRotationXY = {initialRotationXY.x, initialRotationXY.y + 60.0f};
    UpdateRotation();
    intro_ = startCoroutine(SmoothRotateXY(N));
}

void WeaponRotationController2D::UpdateRotation()
{
    if (engine::GameObject* target = targetObject.get())
        target->transform().setLocalRotation(engine::Maths::fromEuler({currentRotationXY.x, currentRotationXY.y, 0.0f}));
}

engine::Routine WeaponRotationController2D::SmoothRotateXY(glm::vec2 n)
{
    const glm::vec2 end = currentRotationXY;
    // For an end y of 10 and an N of -75 the turn begins at 85; halfway through the time t is
    // about 0.71 and y about 32.
    const glm::vec2 begin = end - n;
    float elapsed = 0.0f;
    if (rotationDuration > 0.0f) {
        while (elapsed < rotationDuration) {
            elapsed += engine::Time::deltaTime();
            const float t = std::clamp(std::sin(elapsed / rotationDuration * 1.5707963f), 0.0f, 1.0f);
            currentRotationXY = begin + (end - begin) * t;
            UpdateRotation();
            co_await engine::NextFrame{};
        }
    }
    // Lands exactly on the end angles whatever the last frame's length, and also when the duration
    // is zero or less.
    currentRotationXY = end;
    UpdateRotation();
    intro_ = 0;
}
