#pragma once

#include <memory>

namespace engine {

class AudioClip;

// Where audio sources send their sound: the mixer in the window front end,
// the recorder headless. Calls come from the main thread; `voice` is a
// number the source keeps for its current sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` on a new voice and returns the voice id (0: not started).
    virtual int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // True while the voice still sounds.
    virtual bool isPlaying(int voice) const = 0;

    // The backend sources use; the recorder until another is set. The
    // caller keeps ownership of what it sets and restores null before
    // destroying it.
    static AudioBackend& current();
    static void setCurrent(AudioBackend* backend);
};

} // namespace engine
