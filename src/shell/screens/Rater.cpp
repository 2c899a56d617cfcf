/*
 * Watches a stored action counter and shows a rating panel when enough changes have been seen.
 * update() turns changes of the counter into a second stored total, and checkThreshold() compares
 * that total with the stored goal. The three button answers hide the panel and rewrite these
 * preferences, which is how an answer lasts beyond this component.
 */
#include "shell/screens/Rater.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "items/ui/SystemSounds.h"

namespace {
engine::Preferences& prefs() { return engine::Preferences::instance(); }

void hide(const engine::ObjectHandle& panel)
{
    if (engine::GameObject* object = panel.get())
        object->setActive(false);
}
} // namespace

void Rater::describe(engine::ComponentType::Builder<Rater>& type)
{
    type.field("ratePanel", &Rater::ratePanel)
        .field("rate", &Rater::rate)
        .field("later", &Rater::later)
        .field("never", &Rater::never)
        .method("nevermethod", &Rater::nevermethod)
        .method("latermethod", &Rater::latermethod)
        .method("ratemethod", &Rater::ratemethod)
        .method("makeSound", &Rater::makeSound);
}

void Rater::start()
{
    AppID = engine::Application::identifier();
    wasLoaded = true;
    canshow = true;
    // Checked at start too, so a total that reached the goal earlier shows the panel without a new
    // action.
    checkThreshold();
    // Takes the present counter as the baseline, so only changes after this point are counted.
    count = prefs().getInt("NormalActions", 0);
    auto self = handleAs<Rater>();
    // The outer lambda is used only inside start() and may hold `self` by reference; the listeners
    // outlive start() and copy it.
    auto bind = [&self](engine::Button* button, void (Rater::*answer)()) {
        if (button)
            button->onClick.addListener([self, answer] {
                if (Rater* rater = self.get())
                    (rater->*answer)();
            });
    };
    bind(later.get(), &Rater::latermethod);
    bind(rate.get(), &Rater::ratemethod);
    bind(never.get(), &Rater::nevermethod);
}

void Rater::update()
{
    if (!wasLoaded || !canshow)
        return;
    const int actions = prefs().getInt("NormalActions", 0);
    // Only a difference matters, not its size: a jump from 10 to 13 between two frames adds 1 to
    // the total.
    if (actions == count)
        return;
    prefs().increment("MadedActionsToRate");
    count = actions;
    checkThreshold();
}

void Rater::checkThreshold()
{
    if (prefs().getInt("NeverRate", 0) != 0)
        return;
    // With no goal stored, 59 does not show the panel and 60 does.
    if (prefs().getInt("MadedActionsToRate", 0) >= prefs().getInt("NeedToRate", 60))
        if (engine::GameObject* panel = ratePanel.get())
            panel->setActive(true);
}

void Rater::nevermethod()
{
    hide(ratePanel);
    prefs().setInt("NeverRate", 1);
    makeSound();
}

void Rater::latermethod()
{
    hide(ratePanel);
    // The total restarts at 0, so the new goal of 80 counts from this answer.
    prefs().setInt("MadedActionsToRate", 0);
    prefs().setInt("NeedToRate", 80);
    makeSound();
}

void Rater::ratemethod()
{
    hide(ratePanel);
    prefs().setInt("MadedActionsToRate", 0);
    prefs().setInt("NeedToRate", 500);
    engine::LinkOpener::openURL(engine::Settings::get("links.storePagePrefix") + AppID);
    makeSound();
}

void Rater::makeSound()
{
    // A preference that was never stored reads as 0, so the sound plays by default.
    if (prefs().getInt("sound", 0) != 0)
        return;
    if (engine::GameObject* object = SystemSounds::sound.get())
        if (auto* source = object->getComponent<engine::AudioSource>())
            source->play();
}
