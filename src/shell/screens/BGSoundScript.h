#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

// The background music: the audio source on this object plays while the
// int preference "music" is not 1. One per process: the first copy keeps its
// object across scene loads, a later copy destroys its own object at once.
// A change made by the music toggle (SettingsButtonController::wasChanged)
// is applied in the next update.
class BGSoundScript : public engine::Component {
public:
    // The object that carries the music source; empty before the first copy
    // wakes up.
    static engine::ObjectHandle sound;
    static engine::Handle<BGSoundScript> instance;

    static BGSoundScript* Instance() { return instance.get(); }

    static void describe(engine::ComponentType::Builder<BGSoundScript>& type);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void applyMusicSetting();
};
