/*
 * Keeps a two-button toggle and its stored integer in step. Clicks and the initial display both go
 * through choose, which writes the preference, swaps the looks of the two halves and plays the
 * click sound. Two keys use the reverse encoding, so reading and writing both consult
 * storesOneForOn.
 */
#include "shell/screens/SettingsButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/ui/SystemSounds.h"

void SettingsButtonController::describe(engine::ComponentType::Builder<SettingsButtonController>& type)
{
    type.field("on", &SettingsButtonController::on)
        .field("off", &SettingsButtonController::off)
        .field("field", &SettingsButtonController::field)
        .method("checkCondition", &SettingsButtonController::checkCondition);
}

bool SettingsButtonController::storesOneForOn(const std::string& key)
{
    // A key added here changes how values already stored under it are read: an old 0 turns from on
    // to off.
    return key == "IsFastOpeningModeActivated" || key == "smoke";
}

engine::Image* SettingsButtonController::imageOf(const engine::Handle<engine::Button>& half)
{
    engine::Button* button = half.get();
    return button ? button->gameObject().getComponent<engine::Image>() : nullptr;
}

void SettingsButtonController::showSelected(engine::Image* image)
{
    if (!image)
        return;
    image->setSprite(engine::SpriteLibrary::loadSprite("reviewButGraddient"));
    image->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void SettingsButtonController::showDimmed(engine::Image* image)
{
    if (!image)
        return;
    image->clearSprite();
    image->color = engine::Color{0.0f, 0.0f, 0.0f, 75.0f / 255.0f};
}

void SettingsButtonController::start()
{
    // Both listeners capture this directly and pass the component as owner, while the argument
    // they hand over is ignored.
    if (engine::Button* button = on.get())
        button->onClick.addListener(*this, [this] { OnButtonOnClicked(false); });
    if (engine::Button* button = off.get())
        button->onClick.addListener(*this, [this] { OnButtonOffClicked(false); });
    // Runs after the listeners are added; field must be set by then, as it picks both the key and
    // the encoding.
    checkCondition();
}

void SettingsButtonController::checkCondition()
{
    const int stored = engine::Preferences::instance().getInt(field, 0);
    // A stored 0 means off for "smoke" and on for "music". Any nonzero value counts as 1, so a 5
    // under "smoke" reads as on and is written back as 1.
    const bool isOn = storesOneForOn(field) ? stored != 0 : stored == 0;
    // This is more than a redraw: the handler writes the preference again, plays the click and,
    // for "music", raises wasChanged.
    if (isOn)
        OnButtonOnClicked(false);
    else
        OnButtonOffClicked(false);
}

void SettingsButtonController::OnButtonOnClicked(bool /*isItCheckCondition*/)
{
    choose(true);
}

void SettingsButtonController::OnButtonOffClicked(bool /*isItCheckCondition*/)
{
    choose(false);
}

void SettingsButtonController::choose(bool turnOn)
{
    // The plain encoding goes in first, so the click below already hears the
    // new "sound"; the keys stored the other way round are turned over last.
    auto& prefs = engine::Preferences::instance();
    const int plain = turnOn ? 0 : 1;
    prefs.setInt(field, plain);
    // The halves swap roles by turnOn, so one is always chosen and the other dimmed; a half
    // without a button or image is skipped.
    showSelected(imageOf(turnOn ? on : off));
    showDimmed(imageOf(turnOn ? off : on));
    prefs.setInt(field, plain);
    SystemSounds::play();
    // Raised on every write of "music", even when the value is the same as before.
    if (field == "music")
        wasChanged = true;
    // Turning "smoke" on wrote 0 above and ends with 1 - 0 = 1. Until this line such a key holds
    // the opposite of its final meaning, so code called in between must not read it.
    if (storesOneForOn(field))
        prefs.setInt(field, 1 - plain);
}
