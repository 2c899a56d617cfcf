#pragma once

#include <string>
#include <vector>

#include "engine/core/Clickable.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A push button. A click (a tap released over it, or a direct click())
// while it is interactable first calls the methods
// bound in scene data (onClickTargets[i]'s method onClickMethods[i], by its
// type's method table), then the listeners of onClick.
class Button : public Selectable, public PointerClickHandler, public Clickable {
public:
    UiEvent<> onClick;
    std::vector<Handle<Component>> onClickTargets;
    std::vector<std::string> onClickMethods;

    static void describe(ComponentType::Builder<Button>& type);

    void click() override;
    void onPointerClick(const PointerEventData& event) override { click(); }
};

} // namespace engine
