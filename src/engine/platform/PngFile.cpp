/*
 * Moves RGBA8 images between memory and image files through SDL surfaces. Surfaces hold the top
 * row first and the engine's buffers the bottom row first, so reading and writing both flip the
 * rows, and an image written and read back keeps its orientation. Failures are logged and
 * returned, not thrown.
 */
#include "engine/platform/PngFile.h"

#include <cstring>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/services/Log.h"

namespace engine::platform {

std::array<std::uint8_t, 4> PngFile::Image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // In an image 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 = 9, at byte 36.
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool PngFile::write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels)
{
    // The row copies below trust this size check; a shorter buffer would be read past its end.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::error("screenshot: image size does not match its pixels; " + file.string() + " not written");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Rows are copied one by one because of the flip and because a surface's pitch may exceed
    // width * 4. With height 3, surface row 0 takes buffer row 2.
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok)
        Log::error("screenshot: " + file.string() + " not written: " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

std::optional<PngFile::Image> PngFile::read(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        Log::error("image: " + file.string() + " cannot be read: " + IMG_GetError());
        return std::nullopt;
    }
    // Converting first gives palette, grey and RGB files the same four-byte layout that the copy
    // expects.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        Log::error("image: " + file.string() + " cannot be converted: " + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    SDL_LockSurface(surface);
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(image.height - 1 - row) * rowBytes,
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
                    rowBytes);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace engine::platform
