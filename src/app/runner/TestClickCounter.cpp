/*
 * Raises the count before anything else, so the preference, the log line and the displayed text
 * agree, then flips the target if its handle still gives an object.
 */
#include "app/runner/TestClickCounter.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"

namespace app {

void TestClickCounter::onPointerClick(const engine::PointerEventData&)
{
    ++count;
    engine::Preferences::instance().setInt(preference, count);
    engine::Log::info(label + " clicked " + std::to_string(count) + " times");
    if (engine::GameObject* target = toggles.get())
        target->setActive(!target->activeSelf());
}

std::string TestClickCounter::displayedText() const
{
    return label + ": " + std::to_string(count);
}

} // namespace app
