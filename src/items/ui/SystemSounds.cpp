/*
 * Plays interface sounds through one shared source that survives scene loads. awake settles which
 * instance owns it, and the static play then works without a reference to the component.
 */
#include "items/ui/SystemSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"

engine::ObjectHandle SystemSounds::sound;
engine::Handle<SystemSounds> SystemSounds::instance;

void SystemSounds::awake()
{
    // Returning here leaves `sound` pointing at the first object, not at the copy being destroyed.
    if (instance && instance.get() != this) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    instance = engine::Handle<SystemSounds>(this);
    sound = gameObject().handle();
    engine::GameObject::dontDestroyOnLoad(gameObject());
}

void SystemSounds::play(const std::string& clipName)
{
    engine::GameObject* object = sound.get();
    if (!object)
        return;
    auto* source = object->getComponent<engine::AudioSource>();
    if (!source)
        return;
    source->setClip(engine::AudioClip::load(clipName));
    // An unset preference reads as 0, so sound is on by default.
    if (engine::Preferences::instance().getInt("sound", 0) == 0)
        source->play();
}
