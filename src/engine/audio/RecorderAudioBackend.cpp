/*
 * Keeps a log of play and stop events and a table of voices timed against the game clock, without
 * making sound. play() hands out the number by which the other calls find the voice; an unknown
 * number is ignored. A voice that has run out stays in the table until stopped.
 */
#include "engine/audio/RecorderAudioBackend.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

int RecorderAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop)
{
    if (!clip)
        return 0;
    // A length of 0 means unknown and would otherwise end at once. A 2-second clip started at time
    // 10 ends at 12.
    const bool endless = loop || clip->length() <= 0.0f;
    const double end = endless ? std::numeric_limits<double>::infinity() : Time::timeAsDouble() + clip->length();
    voices_[nextVoice_] = {clip->name(), volume, loop, end};
    events_.push_back({Event::Kind::Play, clip->name(), volume, loop});
    // Numbers start at 1, which leaves 0 to mean that nothing was played.
    return nextVoice_++;
}

void RecorderAudioBackend::stop(int voice)
{
    auto found = voices_.find(voice);
    if (found == voices_.end())
        return;
    // Recorded before the erase, which invalidates found. The volume is the latest one set, not
    // the one at the start.
    events_.push_back({Event::Kind::Stop, found->second.clip, found->second.volume, found->second.loop});
    voices_.erase(found);
}

void RecorderAudioBackend::setVolume(int voice, float volume)
{
    if (auto found = voices_.find(voice); found != voices_.end())
        found->second.volume = volume;
}

bool RecorderAudioBackend::isPlaying(int voice) const
{
    auto found = voices_.find(voice);
    return found != voices_.end() && Time::timeAsDouble() < found->second.endTime;
}

std::vector<std::string> RecorderAudioBackend::played() const
{
    std::vector<std::string> names;
    for (const Event& event : events_) {
        if (event.kind == Event::Kind::Play)
            names.push_back(event.clip);
    }
    return names;
}

} // namespace engine
