#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

// A 2D texture with its CPU copy in RGBA8, rows bottom-up: pixel (0, 0) is the
// bottom-left corner, and row y starts at byte 4 * width * y.
//
// Every change of the pixels bumps version(); a GPU backend compares it with
// the version it last uploaded and uploads again when they differ. Textures
// are shared through std::shared_ptr; the CPU copy belongs to the texture.
class Texture {
public:
    // A texture of the given size, every pixel `fill`. Sizes below 0 count as 0.
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    // A texture that takes `pixels` (4 * width * height bytes, rows bottom-up)
    // without filling first; pixels of another size are dropped for
    // transparent black.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> pixels);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG file. Gives null, and logs the file and the reason, when the
    // file is missing or not a readable PNG.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);

    // The texture of the resource `path` (a ".png" under the resources folder),
    // loaded once and shared by later calls. Null, logged, when it is missing
    // or unreadable; an unsafe path is refused by Resources.
    static std::shared_ptr<Texture> load(std::string_view path);

    // Forgets the textures that load() keeps (tests, scene changes).
    static void clearCache();

    // Writes the texture as a PNG file; false, logged, on failure.
    bool savePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Pixel access; coordinates outside the texture are clamped to its edge.
    // An empty texture reads as transparent black and ignores writes.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 color);

    // All pixels, row after row from the bottom.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces all pixels; the size must be 4 * width * height, else the call
    // is ignored and returns false.
    bool setPixels(std::vector<std::uint8_t> pixels);
    // Changes the size, discarding the content (every pixel transparent).
    void resize(int width, int height);

    // Marks the CPU copy changed after writes through setPixel (which does not
    // bump the version itself, so a loop of writes costs one upload).
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::string name_;
};

} // namespace engine
