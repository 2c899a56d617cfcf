/*
 * Sets BackImage to the opposite of this component's enabled state on every change, and does
 * nothing while the handle yields no object.
 */
#include "shell/screens/WidgetActiveListener.h"

#include "engine/core/GameObject.h"

void WidgetActiveListener::describe(engine::ComponentType::Builder<WidgetActiveListener>& type)
{
    type.field("BackImage", &WidgetActiveListener::BackImage);
}

void WidgetActiveListener::onEnable()
{
    if (engine::GameObject* back = BackImage.get())
        back->setActive(false);
}

void WidgetActiveListener::onDisable()
{
    if (engine::GameObject* back = BackImage.get())
        back->setActive(true);
}
