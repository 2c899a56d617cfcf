#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// One row of the model placement and StatTrack module tables: where the
// model's pivot (or the module) goes, its scale and its turn.
class Gun3DModelParams {
public:
    glm::vec3 Position{0.0f};
    glm::vec3 Scale{0.0f};
    // All four components zero for the no-argument record; placing code
    // reads that as no rotation.
    glm::quat Rotation{0.0f, 0.0f, 0.0f, 0.0f};

    Gun3DModelParams() = default;
    // Position (px, py, pz + 27), a uniform scale, and the rotation of the
    // Euler angles (rx, ry, rz) in degrees, about z, then x, then y.
    Gun3DModelParams(float px, float py, float pz, float rx, float ry, float rz, float scale);
};
