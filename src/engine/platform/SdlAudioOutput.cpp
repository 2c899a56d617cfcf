#include "engine/platform/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/services/Log.h"

namespace engine::platform {

namespace {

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
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr)
        Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::chunk(const std::filesystem::path& file)
{
    auto found = chunks_.find(file.string());
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(file.string().c_str());
    if (loaded == nullptr)
        Log::error("audio: " + file.string() + " cannot be decoded: " + Mix_GetError());
    chunks_[file.string()] = loaded;
    return loaded;
}

void SdlAudioOutput::playClip(const std::filesystem::path& file, float volume)
{
    if (!open_)
        return;
    if (Mix_Chunk* sound = chunk(file)) {
        int channel = Mix_PlayChannel(-1, sound, 0);
        if (channel >= 0)
            Mix_Volume(channel, mixVolume(volume));
    }
}

void SdlAudioOutput::stopClips()
{
    if (open_)
        Mix_HaltChannel(-1);
}

bool SdlAudioOutput::playMusic(const std::filesystem::path& file, bool loop, float volume)
{
    if (!open_)
        return false;
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS(file.string().c_str());
    if (music_ == nullptr) {
        Log::error("audio: music " + file.string() + " cannot be decoded: " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixVolume(volume));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Log::error("audio: music " + file.string() + " does not play: " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioOutput::stopMusic()
{
    if (open_)
        Mix_HaltMusic();
}

void SdlAudioOutput::setMusicVolume(float volume)
{
    if (open_)
        Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudioOutput::musicPlaying() const
{
    return open_ && Mix_PlayingMusic() != 0;
}

} // namespace engine::platform
