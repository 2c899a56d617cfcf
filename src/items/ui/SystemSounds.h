#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

// The one audio source for interface sounds, kept alive for the whole run.
// The first instance keeps its object across scene loads; a later copy (a
// scene that holds one loaded again) destroys its own object.
class SystemSounds : public engine::Component {
public:
    // The object that carries the shared audio source; empty before the
    // first instance wakes up and after the engine that held it is gone.
    static engine::ObjectHandle sound;
    static engine::Handle<SystemSounds> instance;

    static SystemSounds* Instance() { return instance.get(); }

    // The interface-sound rule: sets the clip of the shared source to
    // `clipName` and plays it only when the int preference "sound" is 0.
    // Without a shared source (or without an audio source on it) nothing
    // happens; a missing clip is logged by the clip loader.
    static void play(const std::string& clipName = "menuClick");

protected:
    void awake() override;
};
