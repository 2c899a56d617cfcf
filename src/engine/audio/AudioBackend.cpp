/*
 * Picks the backend on each call: a set pointer wins, and null falls back to one recorder built on
 * first use.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/RecorderAudioBackend.h"

namespace engine {

namespace {
AudioBackend* chosen = nullptr;
}

AudioBackend& AudioBackend::current()
{
    static RecorderAudioBackend recorder;
    return chosen ? *chosen : recorder;
}

void AudioBackend::setCurrent(AudioBackend* backend)
{
    chosen = backend;
}

} // namespace engine
