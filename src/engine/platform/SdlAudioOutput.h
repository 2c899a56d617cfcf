#pragma once

#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine::platform {

// Sound through SDL_mixer: short interface clips on free channels and one
// looping music track. When no audio device can be opened the output stays
// silent (logged once) and every call does nothing, so a machine without
// sound still plays. Owns SDL's audio subsystem while it lives; not copyable.
class SdlAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool available() const { return open_; }

    // Plays the sound file once at `volume` (0..1). Files are decoded on first
    // use and kept. A file that cannot be decoded is logged once and skipped.
    void playClip(const std::filesystem::path& file, float volume = 1.0f);
    // Stops every clip that is playing.
    void stopClips();

    // Starts the music file, looping forever when `loop`; replaces any music.
    // Returns false (and logs) when the file cannot be decoded.
    bool playMusic(const std::filesystem::path& file, bool loop, float volume = 1.0f);
    void stopMusic();
    void setMusicVolume(float volume);
    bool musicPlaying() const;

private:
    Mix_Chunk* chunk(const std::filesystem::path& file);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
};

} // namespace engine::platform
