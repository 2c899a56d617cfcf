#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// Plain RGBA8 pixels with their size, rows bottom-up, as worker threads get
// them: a copy made on the main thread, tied to no engine object.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }

    // A copy of the texture's CPU pixels; empty for a null texture.
    static PixelImage of(const Texture* texture);
    // A new texture holding these pixels (moved out of the image).
    std::shared_ptr<Texture> toTexture(const char* name = "composited") &&;
};

} // namespace engine
