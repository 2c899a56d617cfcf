/*
 * Registers the two public settings by name and guards the private spin against values that are
 * not finite.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

void Rigidbody::describe(ComponentType::Builder<Rigidbody>& type)
{
    type.field("useGravity", &Rigidbody::useGravity).field("angularDrag", &Rigidbody::angularDrag);
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity)
{
    // A single NaN or infinite axis drops the whole vector to zero.
    const bool finite = std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z);
    angularVelocity_ = finite ? velocity : glm::vec3(0.0f);
}

} // namespace engine
