/*
 * Runs a six-digit number on a 3D text: start finds the text and draws the first value, then
 * update gathers frame time and redraws through UpdateText once the interval has passed.
 */
#include "inspection/screens/StatTrackCounter.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

void StatTrackCounter::describe(engine::ComponentType::Builder<StatTrackCounter>& type)
{
    type.field("statTrackText", &StatTrackCounter::statTrackText);
}

void StatTrackCounter::start()
{
    if (!statTrackText)
        statTrackText = gameObject().getComponent<engine::TextMesh>();
    UpdateText();
}

void StatTrackCounter::update()
{
    timer += engine::Time::deltaTime();
    if (timer < updateInterval)
        return;
    currentNumber = currentNumber >= 999999 ? 0 : currentNumber + 1;
    UpdateText();
    // Time beyond the interval is dropped, so a 0.05 second frame still adds one.
    timer = 0.0f;
}

void StatTrackCounter::UpdateText()
{
    if (engine::TextMesh* text = statTrackText.get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06d", currentNumber);
        text->text = digits;
    }
}
