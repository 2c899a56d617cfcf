/*
 * Keeps the weapon's turn as Euler angles in currentRotation, which the intro, the drag, the
 * inertia and the levelling all change, and which applyRotation writes to the target. After start
 * has read the placed orientation and set the tilt limits, the intro routine moves the yaw until
 * it ends or a touch stops it. Each update handles the touch first, then inertia and levelling if
 * no drag is under way, and clamps the tilt last.
 */
#include "inspection/screens/WeaponRotationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void WeaponRotationController::describe(engine::ComponentType::Builder<WeaponRotationController>& type)
{
    type.field("targetObject", &WeaponRotationController::targetObject)
        .field("initialRotation", &WeaponRotationController::initialRotation)
        .field("rotationSpeedY", &WeaponRotationController::rotationSpeedY)
        .field("rotationSpeedZ", &WeaponRotationController::rotationSpeedZ)
        .field("inertiaDuration", &WeaponRotationController::inertiaDuration)
        .field("inertiaDamp", &WeaponRotationController::inertiaDamp)
        .field("rotationDuration", &WeaponRotationController::rotationDuration)
        .field("returnSpeedZ", &WeaponRotationController::returnSpeedZ)
        .field("N", &WeaponRotationController::N);
}

glm::vec3 WeaponRotationController::NormalizeRotation(const glm::vec3& angles)
{
    return {engine::Maths::wrap180(angles.x), engine::Maths::wrap180(angles.y), engine::Maths::wrap180(angles.z)};
}

void WeaponRotationController::start()
{
    engine::GameObject* target = targetObject.get();
    if (!target)
        return;
    // The target must already be placed when this runs, because its rotation becomes the end of
    // the intro and the middle of the tilt range.
    currentRotation = NormalizeRotation(engine::Maths::toEuler(target->transform().rotation()) + initialRotation);
    minZRotation = currentRotation.z - 45.0f;
    maxZRotation = currentRotation.z + 45.0f;
    applyRotation();
    intro_ = startCoroutine(SmoothRotateY(N));
}

engine::Routine WeaponRotationController::SmoothRotateY(float n)
{
    const float end = currentRotation.y;
    // With N at -50 the turn begins 50 degrees above the end value and comes down to it.
    const float begin = end - n;
    float elapsed = 0.0f;
    if (rotationDuration > 0.0f) {
        while (elapsed < rotationDuration) {
            elapsed += engine::Time::deltaTime();
            // A quarter sine wave, fast at first and slow at the end: halfway through the time t
            // is about 0.71, so some 15 of 50 degrees remain.
            const float t = std::clamp(std::sin(elapsed / rotationDuration * 1.5707963f), 0.0f, 1.0f);
            currentRotation.y = begin + (end - begin) * t;
            applyRotation();
            co_await engine::NextFrame{};
        }
    }
    // The last frame seldom hits the duration exactly, so the end value is set outright. A
    // duration of zero or less comes straight here.
    currentRotation.y = end;
    applyRotation();
    intro_ = 0;
}

void WeaponRotationController::stopIntro()
{
    if (intro_ != 0)
        stopCoroutine(intro_);
    // A stopped routine does not reach its own reset, so the id is cleared here for introRunning.
    intro_ = 0;
}

void WeaponRotationController::update()
{
    if (!targetObject)
        return;
    HandleTouchInput();
    float z = currentRotation.z;
    if (!isTouching) {
        const double now = engine::Time::timeAsDouble();
        if (now - inertiaTime < inertiaDuration && inertiaDamp != 0.0f) {
            // The push fades linearly to nothing: one second after release, with a duration of 2,
            // f is 0.5, and a last drag step of 15 degrees adds 15 * 0.5 / 7.5 = 1 degree this
            // frame.
            const float f = 1.0f - static_cast<float>(now - inertiaTime) / inertiaDuration;
            currentRotation += lastRotationDelta * f / inertiaDamp;
            z = currentRotation.z;
        }
        // Moves the tilt a share of the way to 0: at 30 degrees, a 0.1 second frame and speed 3
        // give 21. Capping the share at 1 keeps a long frame from swinging past 0.
        z = z + (0.0f - z) * std::min(1.0f, std::max(0.0f, engine::Time::deltaTime() * returnSpeedZ));
    }
    // The limits win over levelling: a weapon placed at a tilt of 60 has the range 15 to 105 and
    // settles at 15.
    currentRotation.z = std::clamp(z, minZRotation, maxZRotation);
    applyRotation();
}

void WeaponRotationController::HandleTouchInput()
{
    if (engine::Input::touchCount() == 0)
        return;
    const engine::Touch touch = engine::Input::getTouch(0);
    stopIntro();
    switch (touch.phase) {
    case engine::Touch::Phase::Moved: {
        const float dx = touch.deltaPosition.x;
        const float dy = touch.deltaPosition.y;
        const float y = currentRotation.y;
        // Wraps the yaw, which grows without limit while dragging, into -180 up to 180: 200
        // becomes -160 and -190 becomes 170. Its sign then decides which way a vertical drag
        // tilts.
        const float yaw = std::fmod(std::fmod(y + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
        float dz = dy * rotationSpeedZ;
        if (yaw < 0.0f)
            dz = -dz;
        currentRotation.y = y - dx * rotationSpeedY;
        currentRotation.z = std::clamp(currentRotation.z + dz, minZRotation, maxZRotation);
        lastRotationDelta = glm::vec3(0.0f, -dx * rotationSpeedY, dz);
        isTouching = true;
        break;
    }
    case engine::Touch::Phase::Ended:
    case engine::Touch::Phase::Canceled:
        isTouching = false;
        inertiaTime = engine::Time::timeAsDouble();
        break;
    default:
        break;
    }
}

void WeaponRotationController::applyRotation()
{
    if (engine::GameObject* target = targetObject.get())
        target->transform().setRotation(engine::Maths::fromEuler(NormalizeRotation(currentRotation)));
}
