#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// Sets its own object active when it starts (it already is by then).
class CheckAnimationStatus : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<CheckAnimationStatus>& /*type*/) {}

protected:
    void start() override;
};
