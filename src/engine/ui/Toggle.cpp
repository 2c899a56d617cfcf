/*
 * Keeps an on/off value and the active state of its mark object equal. A click goes through
 * setIsOn(), so it notifies listeners just as a change made from code does.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"

namespace engine {

void Toggle::describe(ComponentType::Builder<Toggle>& type)
{
    type.field("interactable", static_cast<bool Toggle::*>(&Selectable::interactable))
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic);
}

void Toggle::setIsOn(bool on)
{
    if (on == isOn_)
        return;
    // The value and the mark change before the listeners run, so a listener that reads isOn() gets
    // the new state.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(ExceptionBarrier::describe(this), on);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    showGraphic();
}

void Toggle::click()
{
    if (isInteractable())
        setIsOn(!isOn_);
}

void Toggle::showGraphic()
{
    if (GameObject* mark = graphic.get())
        mark->setActive(isOn_);
}

} // namespace engine
