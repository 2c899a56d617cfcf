/*
 * Runs a button's click: pointer clicks and direct calls both end in click(), which calls the
 * scene-bound methods in list order and then the onClick listeners. A missing target or method is
 * logged and skipped, so the remaining bindings still run.
 */
#include "engine/ui/Button.h"

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace engine {

void Button::describe(ComponentType::Builder<Button>& type)
{
    type.field("interactable", static_cast<bool Button::*>(&Selectable::interactable))
        .field("onClickTargets", &Button::onClickTargets)
        .field("onClickMethods", &Button::onClickMethods);
}

void Button::click()
{
    if (!isInteractable())
        return;
    const std::string where = ExceptionBarrier::describe(this);
    // The two lists pair by index and the shorter one ends the loop: with 3 targets and 2 methods,
    // the third target is not called.
    for (std::size_t i = 0; i < onClickTargets.size() && i < onClickMethods.size(); ++i) {
        Component* target = onClickTargets[i].get();
        if (!target) {
            Log::warning("Button: the click target " + std::to_string(i) + " of " + where + " is missing");
            continue;
        }
        const auto* method = target->type().method(onClickMethods[i]);
        if (!method) {
            Log::error("Button: " + target->type().name() + " has no method \"" + onClickMethods[i] + "\" (" + where + ")");
            continue;
        }
        ExceptionBarrier::run("click", target, [&] { (*method)(*target); });
    }
    onClick.invoke(where);
}

} // namespace engine
