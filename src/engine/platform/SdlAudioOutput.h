#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::platform {

// The audio backend of the window: SDL_mixer plays every clip (interface
// clicks and looping music alike) on a channel of its own. Files are decoded
// on first use and kept. When no audio device can be opened the output stays
// silent (logged once): play() returns 0 and the game goes on. Owns SDL's
// audio subsystem while it lives; not copyable.
class SdlAudioOutput : public AudioBackend {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool available() const { return open_; }

    // A clip that cannot be decoded is logged once and gives 0.
    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };

    Mix_Chunk* chunk(const AudioClip& clip);
    // The channel of a voice that still sounds, or -1.
    int channelOf(int voice) const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

} // namespace engine::platform
