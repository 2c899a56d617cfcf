/*
 * Polls the preference every frame but touches the label only when the number differs from
 * counter. If both are 0 at the start, the label keeps the text it already had.
 */
#include "shell/screens/AllItemCounter.h"

#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"

#include <string>

void AllItemCounter::describe(engine::ComponentType::Builder<AllItemCounter>& type)
{
    type.field("countTEXT", &AllItemCounter::countTEXT).field("counter", &AllItemCounter::counter);
}

void AllItemCounter::update()
{
    const int count = engine::Preferences::instance().getInt("allItemsCount", 0);
    if (count == counter)
        return;
    counter = count;
    if (engine::Text* shown = countTEXT.get())
        shown->text = count == 0 ? std::string() : std::to_string(count);
}
