#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// A parallax image that follows the device's attitude: the turn since the
// reference attitude shifts it sideways and up, within limits, through a
// critically damped glide. Without a gyroscope (the desktop) it logs a
// warning once at start and stays where the scene put it.
class GyroImageShift : public engine::Component {
public:
    static constexpr float MAX_SHIFT_X = 0.5f;
    static constexpr float MAX_SHIFT_Y = 1.0f;
    static constexpr float SENSITIVITY_X = 0.1f;
    static constexpr float SENSITIVITY_Y = 0.05f;
    static constexpr float SMOOTHING_FACTOR = 0.3f;

    glm::vec3 initialPosition{0.0f};
    glm::vec3 currentPosition{0.0f};
    glm::quat initialGyroRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};

    static void describe(engine::ComponentType::Builder<GyroImageShift>& type);

    // The device attitude in the scene's handedness: (x, y, -z, -w).
    static glm::quat GyroToVesko(const glm::quat& q);
    static float NormalizeAngle(float angle);

    void ResetPosition();
    void RecalibrateGyro();

protected:
    void start() override;
    void update() override;
};
