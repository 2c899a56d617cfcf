#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound by name: a ".wav", ".ogg" or ".mp3" resource. The clip knows its
// file and, for WAV files, its length; decoding is the mixer's business.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, float length);

    // The clip `name` ("menuClick" or "sounds/menuClick"), looked up once
    // and shared. Null, logged, when no sound file has that name or the path
    // is unsafe.
    static std::shared_ptr<AudioClip> load(std::string_view name);
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds; 0 when unknown (not a readable WAV file).
    float length() const { return length_; }

    // The length of a PCM WAV file in seconds, 0 when it is not one.
    static float wavLength(const std::filesystem::path& file);

private:
    std::string name_;
    std::filesystem::path file_;
    float length_;
};

} // namespace engine
