/*
 * Makes three buttons act as one language choice. start() ties each button to its number, then
 * checkCondition() sends the language in effect down the same path as a tap. choose() sorts the
 * images into the selected one and the two others, and OnButtonClicked() stores, saves, redraws
 * and plays the sound. Starting the component therefore also writes the preference and plays the
 * click.
 */
#include "shell/screens/LanguageSelector.h"

#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/ui/SystemSounds.h"
#include "shell/screens/SettingsButtonController.h"

void LanguageSelector::describe(engine::ComponentType::Builder<LanguageSelector>& type)
{
    type.field("eng", &LanguageSelector::eng)
        .field("ru", &LanguageSelector::ru)
        .field("ua", &LanguageSelector::ua)
        .method("checkCondition", &LanguageSelector::checkCondition);
}

void LanguageSelector::start()
{
    // The order sets the numbers, eng 0, ru 1 and ua 2, and must match the cases in choose().
    const engine::Handle<engine::Button>* buttons[] = {&eng, &ru, &ua};
    for (int number = 0; number < 3; ++number)
        if (engine::Button* button = buttons[number]->get())
            button->onClick.addListener(*this, [this, number] { choose(number); });
    checkCondition();
}

void LanguageSelector::checkCondition()
{
    // Unset, the language in effect is the system's, which is what the
    // buttons then show (and store).
    const int stored = engine::Localization::language();
    // choose() takes any number other than 0 and 1 as 2, so without this test a stored 5 would
    // select ua and store 2.
    if (stored >= 0 && stored <= 2)
        choose(stored);
}

void LanguageSelector::choose(int number)
{
    auto image = SettingsButtonController::imageOf;
    switch (number) {
    case 0:
        OnButtonClicked(image(ru), image(ua), image(eng), 0);
        break;
    case 1:
        OnButtonClicked(image(eng), image(ua), image(ru), 1);
        break;
    default:
        OnButtonClicked(image(ru), image(eng), image(ua), 2);
        break;
    }
}

void LanguageSelector::OnButtonClicked(engine::Image* forclear, engine::Image* forclearsecond, engine::Image* need,
                                       int number)
{
    // Set before save(), so that the new language is among the preferences written.
    engine::Localization::setLanguage(number);
    engine::Preferences::instance().save();
    SettingsButtonController::showSelected(need);
    SettingsButtonController::showDimmed(forclear);
    SettingsButtonController::showDimmed(forclearsecond);
    SystemSounds::play();
}
