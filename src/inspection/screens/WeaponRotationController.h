#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// Turns the inspected weapon with one finger (touch 0, which the left mouse
// button drives on the desktop): a horizontal drag spins it about the
// vertical axis without limit, a vertical drag tilts it within 45 degrees of
// its start, a flick keeps turning for up to `inertiaDuration` after the
// release, and the tilt levels toward 0 while no finger is down. At start it
// plays a one-second eased turn into the placed orientation, which a touch
// stops. Without a target at start it stays idle.
//
// Rotations are Euler angles (x, y, z) in degrees, applied about z, then x,
// then y; the target's angles are read back in the same convention.
class WeaponRotationController : public engine::Component {
public:
    engine::ObjectHandle targetObject;
    glm::vec3 initialRotation{0.0f};
    float rotationSpeedY = 0.12f;
    float rotationSpeedZ = 0.05f;
    float inertiaDuration = 2.0f;
    float inertiaDamp = 7.5f;
    float rotationDuration = 1.0f;
    float returnSpeedZ = 3.0f;
    float N = -50.0f;

    glm::vec3 currentRotation{0.0f};
    glm::vec3 lastRotationDelta{0.0f};
    bool isTouching = false;
    double inertiaTime = 0.0;
    float minZRotation = 0.0f;
    float maxZRotation = 0.0f;

    static void describe(engine::ComponentType::Builder<WeaponRotationController>& type);

    // Each angle into [-180, 180].
    static glm::vec3 NormalizeRotation(const glm::vec3& angles);

    // Whether the intro turn still runs.
    bool introRunning() const { return intro_ != 0; }

protected:
    void start() override;
    void update() override;

private:
    engine::Routine SmoothRotateY(float n);
    void HandleTouchInput();
    void applyRotation();
    void stopIntro();

    engine::RoutineId intro_ = 0;
};
