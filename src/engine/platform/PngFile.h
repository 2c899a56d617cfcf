#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::platform {

// PNG files of RGBA8 images with rows bottom-up (the engine's convention;
// the file itself stores rows top-down as PNG does).
class PngFile {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;   // RGBA8, bottom-up

        // The pixel at (x, y) counted from the bottom-left; {0,0,0,0} outside.
        std::array<std::uint8_t, 4> at(int x, int y) const;
    };

    // Writes `pixels` (width * height * 4 bytes) to `file`, replacing it.
    // Returns false and logs when the size does not match or writing fails.
    static bool write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels);

    // Reads a PNG (any format SDL_image reads) as RGBA8 bottom-up; none, and
    // a log line, when it cannot be read.
    static std::optional<Image> read(const std::filesystem::path& file);
};

} // namespace engine::platform
