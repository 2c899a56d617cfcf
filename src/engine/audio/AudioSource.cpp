/*
 * Ties one backend voice to the life of a component: awake() resolves the clip name, onEnable()
 * may start it and onDisable() stops it. voice_ keeps the number the backend returned, with 0 for
 * none, and later calls reach the sound through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::describe(ComponentType::Builder<AudioSource>& type)
{
    type.field("clip", &AudioSource::clipName)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute);
}

void AudioSource::awake()
{
    // Scene data writes volume_ directly, past the clamp in setVolume(). A clip set before awake()
    // wins over the name.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    if (!clip_ && !clipName.empty())
        clip_ = AudioClip::load(clipName.path);
}

void AudioSource::onEnable()
{
    if (playOnAwake)
        play();
}

void AudioSource::onDisable()
{
    stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip)
{
    clip_ = std::move(clip);
    clipName.path = clip_ ? clip_->name() : std::string();
}

void AudioSource::play()
{
    // Stopping comes before the checks, so play() on a muted source still ends the earlier sound.
    stop();
    if (!clip_ || mute || !isActiveAndEnabled())
        return;
    voice_ = AudioBackend::current().play(clip_, volume_, loop);
}

void AudioSource::stop()
{
    if (voice_ != 0)
        AudioBackend::current().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const
{
    // voice_ stays set when a clip runs out by itself, so the backend has to be asked.
    return voice_ != 0 && AudioBackend::current().isPlaying(voice_);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    // The voice number is dropped, so stop() and setVolume() do not reach a one-shot. Volume 0.5
    // with scale 0.5 plays at 0.25.
    if (clip && !mute && isActiveAndEnabled())
        AudioBackend::current().play(clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0)
        AudioBackend::current().setVolume(voice_, volume_);
}

} // namespace engine
