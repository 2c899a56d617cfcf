#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class RectTransform;
}

// A hover animation: when the pointer enters the element, the animator on
// `button` (or on its own object when none is set) plays "PointerOn"; when
// it leaves, "PointerOff". Without an animator nothing happens.
class Click : public engine::Component, public engine::PointerEnterHandler, public engine::PointerExitHandler {
public:
    engine::Handle<engine::RectTransform> button;

    static void describe(engine::ComponentType::Builder<Click>& type);

    void onPointerEnter(const engine::PointerEventData& event) override;
    void onPointerExit(const engine::PointerEventData& event) override;

private:
    void play(const char* state);
};
