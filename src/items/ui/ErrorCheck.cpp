/*
 * A text polled each frame acts as a request to show the popup, and a delayed call to disable
 * hides it again.
 */
#include "items/ui/ErrorCheck.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"


void ErrorCheck::describe(engine::ComponentType::Builder<ErrorCheck>& type)
{
    type.field("container", &ErrorCheck::container);
    type.method("disable", &ErrorCheck::disable);
}

void ErrorCheck::update()
{
    if (errorText.empty())
        return;
    // Cleared at once so that one text raises the popup once; writing the same text again later
    // counts as a new request.
    errorText.clear();
    if (engine::GameObject* popup = container.get())
        popup->setActive(true);
    else
        engine::Log::warning("ErrorCheck: the popup container of " + gameObject().path() + " is missing");
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->Play("ErrorAnim");
    invoke("disable", kShowSeconds);
}

void ErrorCheck::disable()
{
    if (engine::GameObject* popup = container.get())
        popup->setActive(false);
}
