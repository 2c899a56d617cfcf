/*
 * Turns a clip name into a shared clip object, measuring the length of WAV files on the way.
 * load() asks the process-wide cache first and only then checks the path, resolves the file and
 * reads its header. Failures are not cached, so a missing name is searched for and logged again on
 * each call.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& clipCache()
{
    // Built on first use, so callers do not depend on static initialisation order. std::less<>
    // lets find() take a string_view without making a string.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

std::uint32_t littleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, float length)
    : name_(std::move(name)), file_(std::move(file)), length_(length)
{
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view name)
{
    auto& cache = clipCache();
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    if (!Resources::isSafePath(name)) {
        Log::error("AudioClip: refused the clip name \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto file = Resources::resolve(name, {".wav", ".ogg", ".mp3"});
    // The bare name is tried first, then the "sounds/" folder. The cache key is the name as asked,
    // so "menuClick" and "sounds/menuClick" give two separate clip objects.
    if (!file)
        file = Resources::resolve("sounds/" + std::string(name), {".wav", ".ogg", ".mp3"});
    if (!file) {
        Log::error("AudioClip: no sound named \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(name), *file, wavLength(*file));
    cache.emplace(std::string(name), clip);
    return clip;
}

void AudioClip::clearCache()
{
    // Clips still held elsewhere live on through their shared_ptr; the next load() of such a name
    // makes a new object.
    clipCache().clear();
}

float AudioClip::wavLength(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0.0f;
    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t size = littleEndian(header.data() + 4, 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
                return 0.0f;
            byteRate = littleEndian(format.data() + 8, 4);
            // The 16 bytes read above are already behind the stream, so a size of 18 skips 2 more.
            // RIFF pads chunks of odd size with one byte, which size & 1 adds.
            in.seekg(size - format.size() + (size & 1), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Data bytes divided by bytes per second: 176400 at 88200 gives 2 seconds. A data
            // chunk met before any format chunk gives 0.
            return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0.0f;
}

} // namespace engine
