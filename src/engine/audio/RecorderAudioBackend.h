#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The headless backend: records what would sound. A voice plays for its
// clip's length of game time (for ever when looping or of unknown length)
// unless stopped.
class RecorderAudioBackend : public AudioBackend {
public:
    struct Event {
        enum class Kind { Play, Stop } kind;
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool operator==(const Event&) const = default;
    };

    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

    const std::vector<Event>& events() const { return events_; }
    // The clip names played, in order.
    std::vector<std::string> played() const;
    void clear() { events_.clear(); }

private:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        double endTime;
    };
    std::vector<Event> events_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

} // namespace engine
