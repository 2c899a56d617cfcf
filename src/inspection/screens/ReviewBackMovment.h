#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/input/Touch.h"

// The inspection's background tilts with the finger that turns the weapon
// (touch 0) within ±30 degrees, and springs back to level once the finger
// is off; a finger resting without moving holds the tilt.
class ReviewBackMovment : public engine::Component {
public:
    engine::Touch touch;
    float speedModifier = 0.01f;
    float xRotation = 0.0f;
    float yRotation = 0.0f;
    bool isRotating = false;

    static void describe(engine::ComponentType::Builder<ReviewBackMovment>& type);

protected:
    void update() override;
};
