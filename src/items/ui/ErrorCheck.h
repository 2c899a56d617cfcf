#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "handover/ErrorCheck.h"

#include <string>

// The error popup: any code that writes a non-empty text into `errorText`
// shows `container` for 1.2 s and restarts the animator state "ErrorAnim" of
// this object. The text itself is not shown ("1": an ad is not loaded, "-1":
// gold is short).
class ErrorCheck : public engine::Component, public handover::ErrorCheck {
public:
    static constexpr float kShowSeconds = 1.2f;

    engine::ObjectHandle container;

    static void describe(engine::ComponentType::Builder<ErrorCheck>& type);

    // Hides the popup; run 1.2 s after each text.
    void disable();

protected:
    void update() override;
};
