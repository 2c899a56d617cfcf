/*
 * Plays clips through SDL_mixer and hands out voice numbers in place of raw channels. play()
 * decodes a clip once per file path, starts it on a free channel and records channel and chunk
 * under a new voice; later calls go through channelOf(), which checks that the channel still
 * carries that voice. open_ becomes true only once the mixer is open, and without it play()
 * returns 0.
 */
#include "engine/platform/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace engine::platform {

namespace {

// Out-of-range volumes are clamped first; 0.5 becomes 64 of SDL_mixer's 128 steps.
int mixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudioOutput::SdlAudioOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warning(std::string("audio: the mixer does not open (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (!open_)
        return;
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last subsystem out frees SDL's own global state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

Mix_Chunk* SdlAudioOutput::chunk(const AudioClip& clip)
{
    std::string file = clip.file().string();
    auto found = chunks_.find(file);
    if (found != chunks_.end())
        return found->second;
    // The mixer does not close a file it fails to decode, so the file is
    // opened and closed here.
    Mix_Chunk* loaded = nullptr;
    if (SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb")) {
        loaded = Mix_LoadWAV_RW(source, 0);
        SDL_RWclose(source);
    }
    if (loaded == nullptr)
        Log::error("audio: " + file + " cannot be decoded: " + Mix_GetError());
    // A failed load is stored as null too, so the file is neither opened nor logged again.
    chunks_[file] = loaded;
    return loaded;
}

int SdlAudioOutput::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop)
{
    if (!open_ || !clip)
        return 0;
    Mix_Chunk* sound = chunk(*clip);
    if (sound == nullptr)
        return 0;
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        Log::warning("audio: no free channel for " + clip->name());
        return 0;
    }
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    Mix_Volume(channel, mixVolume(volume));
    // A channel reused by a new voice no longer belongs to the old one.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
    // Without that sweep, an old voice that used the same chunk on this channel would pass the
    // test in channelOf(), and stopping it would cut off the new sound.
    int voice = nextVoice_++;
    voices_[voice] = {channel, sound};
    return voice;
}

int SdlAudioOutput::channelOf(int voice) const
{
    auto found = voices_.find(voice);
    if (!open_ || found == voices_.end())
        return -1;
    int channel = found->second.channel;
    return Mix_Playing(channel) && Mix_GetChunk(channel) == found->second.chunk ? channel : -1;
}

void SdlAudioOutput::stop(int voice)
{
    if (int channel = channelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
    // Erasing a voice that is not known does nothing.
    voices_.erase(voice);
}

void SdlAudioOutput::setVolume(int voice, float volume)
{
    if (int channel = channelOf(voice); channel >= 0)
        Mix_Volume(channel, mixVolume(volume));
}

bool SdlAudioOutput::isPlaying(int voice) const
{
    return channelOf(voice) >= 0;
}

} // namespace engine::platform
