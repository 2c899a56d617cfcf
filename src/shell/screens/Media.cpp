/*
 * Carries a remote number from a worker thread to the frame loop, which shows or hides a panel by
 * it. start() asks for the number and binds the button; update() polls until the answer is there
 * and applies it once. The flags are static and outlive the component.
 */
#include "shell/screens/Media.h"

#include "engine/core/GameObject.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Settings.h"
#include "shell/screens/SwitchText.h"
#include "shell/screens/RemoteSwitches.h"

void Media::describe(engine::ComponentType::Builder<Media>& type)
{
    type.field("bonusPanel", &Media::bonusPanel)
        .field("bonusesbutton", &Media::bonusesbutton)
        .method("buttonclick", &Media::buttonclick);
}

void Media::start()
{
    RemoteSwitches::read("Bonuses/TG", RemoteSwitches::Thread::Worker, *this, [](const RemoteSwitches::Answer& answer) {
        if (!answer.exists)
            return;
        if (std::optional<int> value = SwitchText::integer(answer.text)) {
            // The value is stored before the flag is raised, so a frame that sees the flag also
            // sees this value and not the initial 0.
            result.store(*value, std::memory_order_release);
            alreadyloaded.store(true, std::memory_order_release);
        }
    });
    if (engine::Button* button = bonusesbutton.get()) {
        auto self = handleAs<Media>();
        button->onClick.addListener([self] {
            if (Media* media = self.get())
                media->buttonclick();
        });
    }
}

void Media::update()
{
    if (alreadychanged || !alreadyloaded.load(std::memory_order_acquire))
        return;
    const int value = result.load(std::memory_order_acquire);
    if (engine::GameObject* panel = bonusPanel.get()) {
        if (value == 1)
            panel->setActive(true);
        else if (value == 2)
            panel->setActive(false);
    }
    // Values other than 1 and 2 leave the panel alone but still count as applied.
    alreadychanged = true;
}

void Media::buttonclick() { engine::LinkOpener::openURL(engine::Settings::get("links.channel")); }

void Media::resetStatics()
{
    result = 0;
    alreadyloaded = false;
    alreadychanged = false;
}
