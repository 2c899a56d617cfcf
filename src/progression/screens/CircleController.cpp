/*
 * Fills a ring and its label from two integer preferences, whose keys are set as component fields.
 * The values are read again on each enable, so changes made while the ring is visible appear the
 * next time it is enabled.
 */
#include "progression/screens/CircleController.h"

#include "progression/Statistics.h"

#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CircleController::describe(engine::ComponentType::Builder<CircleController>& type)
{
    type.field("first_item_key", &CircleController::first_item_key);
    type.field("second_item_key", &CircleController::second_item_key);
    type.field("progressBar", &CircleController::progressBar);
    type.field("percents_text", &CircleController::percents_text);
}

void CircleController::onEnable()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    double percent =
        Statistics::ringPercent(preferences.getInt(first_item_key, 0), preferences.getInt(second_item_key, 0));
    // The fill is a fraction: 3 and 1 give 25 percent, so 0.25 here and "25.00" in the text.
    if (engine::Image* image = progressBar.get())
        image->setFillAmount(float(percent / 100.0));
    if (engine::Text* text = percents_text.get())
        text->text = Statistics::twoDecimals(percent);
}
