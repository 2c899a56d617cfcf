/*
 * The first copy claims the static handles in awake and survives scene loads; from then on update
 * watches the flag the music toggle raises and re-reads the preference.
 */
#include "shell/screens/BGSoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "shell/screens/SettingsButtonController.h"

engine::ObjectHandle BGSoundScript::sound;
engine::Handle<BGSoundScript> BGSoundScript::instance;

void BGSoundScript::describe(engine::ComponentType::Builder<BGSoundScript>& /*type*/) {}

void BGSoundScript::awake()
{
    if (instance && instance.get() != this) {
        engine::Object::destroy(&gameObject());
        return;
    }
    instance = handleAs<BGSoundScript>();
    sound = gameObject().handle();
    engine::GameObject::dontDestroyOnLoad(gameObject());
    // Already here, so that music switched off never sounds for the frame
    // before the start.
    applyMusicSetting();
}

void BGSoundScript::start()
{
    applyMusicSetting();
}

void BGSoundScript::update()
{
    if (!SettingsButtonController::wasChanged)
        return;
    applyMusicSetting();
    // Lowered after applying, so one change is handled once and not on every frame.
    SettingsButtonController::wasChanged = false;
}

void BGSoundScript::applyMusicSetting()
{
    // Only the value 1 silences the music; a preference that was never stored reads as 0 and
    // leaves it playing.
    if (auto* source = gameObject().getComponent<engine::AudioSource>())
        source->setEnabled(engine::Preferences::instance().getInt("music", 0) != 1);
}
