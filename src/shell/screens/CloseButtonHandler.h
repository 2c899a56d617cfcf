#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

// Destroys the object handed to Initialize when its own object is pressed.
class CloseButtonHandler : public engine::Component, public engine::PointerDownHandler {
public:
    // Remembers the object to destroy on the next press.
    void Initialize(const engine::ObjectHandle& canvas);

    void onPointerDown(const engine::PointerEventData& event) override;

private:
    engine::ObjectHandle canvasToDestroy;
};
