#pragma once

#include <glm/gtc/quaternion.hpp>

namespace engine {

// A device's gyroscope. The desktop has none; tests set one on Input to
// drive code that reads the attitude.
class GyroscopeSource {
public:
    virtual ~GyroscopeSource() = default;
    virtual glm::quat attitude() const = 0;
};

} // namespace engine
