#pragma once

#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through AudioBackend::current(). play() starts
// the clip from its beginning (stopping what this source played before);
// a source that is disabled or destroyed falls silent. In scene data `clip`
// is a clip name; one that does not resolve is logged and leaves none.
class AudioSource : public Component {
public:
    AssetRef clipName;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    static void describe(ComponentType::Builder<AudioSource>& type);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changes the clip; the sound playing goes on until the next play().
    void setClip(std::shared_ptr<AudioClip> clip);

    // Starts the clip from its beginning; without a clip or while muted or
    // inactive nothing sounds.
    void play();
    void stop();
    bool isPlaying() const;
    // Plays `clip` once on top, at volume × volumeScale, leaving the
    // source's own clip alone.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    float volume() const { return volume_; }
    // Clamped to [0, 1]; applies to the sound playing.
    void setVolume(float volume);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    int voice_ = 0;
};

} // namespace engine
