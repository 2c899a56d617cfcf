/*
 * Writes one statistics line into its own object's text on each enable, turning the type into a
 * counter key and then the counter and language into words.
 */
#include "progression/screens/StatisticTextForming.h"

#include "progression/Statistics.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"

void StatisticTextForming::describe(engine::ComponentType::Builder<StatisticTextForming>& type)
{
    type.field("type", &StatisticTextForming::type);
}

void StatisticTextForming::onEnable()
{
    std::optional<std::string> key = Statistics::counterKey(type);
    auto* text = gameObject().getComponent<engine::Text>();
    if (!key || !text)
        return;
    engine::Preferences& preferences = engine::Preferences::instance();
    // A counter that was never stored reads as 0, so the line still appears.
    if (auto line = Statistics::lineText(type, preferences.getInt("language", 0), preferences.getInt(*key, 0)))
        text->text = *line;
}
