#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class HingeJoint;
class Rigidbody;
}

// A weapon charm on a hinge: when it begins to touch an object tagged
// `bounceTag`, the hinge is freed for one physics step and `unlockDuration`
// seconds while the charm spins at `bounceAngularSpeed` about the vertical.
class CharmBounce : public engine::Component {
public:
    float bounceAngularSpeed = -5.0f;
    float unlockDuration = 0.05f;
    std::string bounceTag = "Bounceable";

    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::HingeJoint> hinge;

    static void describe(engine::ComponentType::Builder<CharmBounce>& type);

    engine::Routine ApplyBounceImpulse();

protected:
    void start() override;
    void onCollisionEnter(const engine::ObjectHandle& other) override;
};
