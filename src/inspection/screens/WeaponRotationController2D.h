#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The eased intro turn of a weapon picture in the interface: at start its
// rect turns from `initialRotationXY` - `N` into `initialRotationXY` over
// `rotationDuration`. It does not react to touches; the speed, inertia and
// limit settings are kept for the scene data only.
class WeaponRotationController2D : public engine::Component {
public:
    engine::ObjectHandle targetObject;
    glm::vec2 initialRotationXY{0.0f};
    float rotationSpeedX = 0.05f;
    float rotationSpeedY = 0.12f;
    float inertiaDuration = 2.0f;
    float inertiaDamp = 7.5f;
    float rotationDuration = 1.0f;
    float returnSpeedXY = 3.0f;
    glm::vec2 N{0.0f, -75.0f};

    glm::vec2 currentRotationXY{0.0f};
    glm::vec2 lastRotationDeltaXY{0.0f};
    bool isTouching = false;
    double inertiaTime = 0.0;
    glm::vec2 minRotationXY{0.0f};
    glm::vec2 maxRotationXY{0.0f};

    static void describe(engine::ComponentType::Builder<WeaponRotationController2D>& type);

    // Each angle into [0, 360).
    static glm::vec2 NormalizeRotation(const glm::vec2& angles);
    // The rect's local rotation = Euler (x, y, 0) of currentRotationXY.
    void UpdateRotation();

protected:
    void start() override;

private:
    engine::Routine SmoothRotateXY(glm::vec2 n);
    engine::RoutineId intro_ = 0;
};
