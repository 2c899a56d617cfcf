/*
 * Both pointer events end in play, which picks the object and starts the named animator state.
 */
#include "shell/screens/Click.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void Click::describe(engine::ComponentType::Builder<Click>& type)
{
    type.field("button", &Click::button);
}

void Click::onPointerEnter(const engine::PointerEventData& /*event*/)
{
    play("PointerOn");
}

void Click::onPointerExit(const engine::PointerEventData& /*event*/)
{
    play("PointerOff");
}

void Click::play(const char* state)
{
    // The choice is made at each event, so setting or clearing button later takes effect at the
    // next hover.
    engine::GameObject& target = button ? button->gameObject() : gameObject();
    if (auto* animator = target.getComponent<engine::Animator>())
        animator->Play(state);
}
