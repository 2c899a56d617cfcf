/*
 * Turns the local seconds since midnight into the time left each frame and writes it into the
 * linked object's text.
 */
#include "progression/screens/CountDown.h"

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/ui/Text.h"

void CountDown::describe(engine::ComponentType::Builder<CountDown>& type)
{
    type.field("text", &CountDown::text);
}

std::string CountDown::timeLeft(int secondsOfDay)
{
    // At 16:54:30 the input is 60870, so left is 86399 - 60870 = 25529, shown as "7h 5m ".
    int left = 23 * 3600 + 59 * 60 + 59 - secondsOfDay;
    if (left < 0)
        left = 0;
    return std::to_string(left / 3600) + "h " + std::to_string(left % 3600 / 60) + "m ";
}

void CountDown::update()
{
    engine::GameObject* target = text.get();
    if (!target)
        return;
    if (auto* label = target->getComponent<engine::Text>())
        label->text = timeLeft(engine::Clock::localSecondsOfDay());
}
