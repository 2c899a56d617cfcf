/*
 * Copies counters kept in the preferences into four labels when the component starts; nothing here
 * refreshes them afterwards.
 */
#include "progression/screens/MainMenuStatistic.h"

#include "progression/Statistics.h"

#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"

void MainMenuStatistic::describe(engine::ComponentType::Builder<MainMenuStatistic>& type)
{
    type.field("played", &MainMenuStatistic::played);
    type.field("wonRate", &MainMenuStatistic::wonRate);
    type.field("casesOpened", &MainMenuStatistic::casesOpened);
    type.field("boxesOpened", &MainMenuStatistic::boxesOpened);
}

void MainMenuStatistic::start()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // Read once because the number is shown itself and also passed to the win rate, so both labels
    // rest on the same count.
    int matches = preferences.getInt("matches_played", 0);
    auto set = [](const engine::Handle<engine::Text>& target, const std::string& value) {
        // An unset label is skipped and the others are still written.
        if (engine::Text* text = target.get())
            text->text = value;
    };
    set(played, std::to_string(matches));
    set(wonRate, Statistics::winRateText(preferences.getInt("matches_won", 0), matches));
    set(casesOpened, std::to_string(preferences.getInt("cases_opened", 0)));
    set(boxesOpened, std::to_string(preferences.getInt("boxes_opened", 0)));
}
