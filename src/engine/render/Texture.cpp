/*
 * Keeps RGBA8 pixels in memory and moves them to and from PNG files with libpng's simplified API.
 * Rows are flipped after reading and, on a copy, before writing. Loading by resource path shares
 * textures through a process-wide cache, while loading by file bypasses it. The buffer holds 4 *
 * width * height bytes after every operation, which the pixel offsets rely on.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <png.h>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

// Owns a reference to each cached texture, so these live at least until clearCache(). std::less<>
// lets find() take a string_view without building a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textureCache()
{
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}

std::size_t rowBytes(int width)
{
    // Widened before the multiplication, so the product is not computed in int.
    return static_cast<std::size_t>(width) * 4;
}

// Reverses the order of the rows: PNG files are top-down, textures bottom-up.
void flipRows(std::vector<std::uint8_t>& pixels, int width, int height)
{
    const std::size_t stride = rowBytes(width);
    // Swaps rows pairwise towards the middle: of 3 rows, 0 and 2 change places and 1 stays. With
    // height 0 the loop does not run.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * stride, pixels.begin() + (top + 1) * stride,
                         pixels.begin() + bottom * stride);
    }
}

} // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> pixels)
{
    // Created empty so that the constructor does not fill a buffer that is about to be replaced.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    // Uses the clamped sizes, so a negative width or height expects an empty buffer.
    const std::size_t size = rowBytes(texture->width_) * texture->height_;
    if (pixels.size() == size)
        texture->pixels_ = std::move(pixels);
    else
        texture->pixels_.assign(size, 0);
    return texture;
}

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    pixels_.resize(rowBytes(width_) * height_);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file)
{
    png_image image;
    // libpng wants the struct zeroed and the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        Log::error("Texture: cannot read PNG " + file.string() + ": " + image.message);
        return nullptr;
    }
    // Makes libpng convert grey, palette or 16-bit files to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first. No background is needed because
    // alpha is kept.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Log::error("Texture: cannot decode PNG " + file.string() + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    flipRows(pixels, width, height);
    auto texture = std::make_shared<Texture>(width, height);
    texture->pixels_ = std::move(pixels);
    // A name for direct loads; load() replaces it with the resource path.
    texture->name_ = file.stem().string();
    return texture;
}

std::shared_ptr<Texture> Texture::load(std::string_view path)
{
    auto& cache = textureCache();
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    const auto file = Resources::resolve(path, {".png"});
    if (!file) {
        if (Resources::isSafePath(path)) // an unsafe one was logged by Resources
            Log::error("Texture: no texture resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto texture = loadPng(*file);
    // Only successes are cached, so a failed path is tried again on the next call.
    if (texture) {
        texture->name_ = std::string(path);
        cache.emplace(std::string(path), texture);
    }
    return texture;
}

void Texture::clearCache()
{
    // Textures still held elsewhere stay alive, but a later load() of the same path reads the file
    // into a new, separate object.
    textureCache().clear();
}

bool Texture::savePng(const std::filesystem::path& file) const
{
    if (width_ == 0 || height_ == 0) {
        Log::error("Texture: cannot write an empty texture to " + file.string());
        return false;
    }
    // Flipped on a copy, because the texture itself must stay bottom-up.
    std::vector<std::uint8_t> topDown = pixels_;
    flipRows(topDown, width_, height_);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, topDown.data(), 0, nullptr)) {
        Log::error("Texture: cannot write PNG " + file.string() + ": " + image.message);
        return false;
    }
    return true;
}

Color32 Texture::getPixel(int x, int y) const
{
    // Must come before the clamps: with a width or height of 0 the upper bound would be -1, below
    // the lower one, which std::clamp does not allow.
    if (pixels_.empty())
        return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // With width 4, pixel (1, 2) starts at byte 16 * 2 + 4 = 36.
    const std::size_t at = rowBytes(width_) * y + static_cast<std::size_t>(x) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Texture::setPixel(int x, int y, Color32 color)
{
    if (pixels_.empty())
        return;
    // A write outside the texture therefore changes the nearest edge pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = rowBytes(width_) * y + static_cast<std::size_t>(x) * 4;
    pixels_[at] = color.r;
    pixels_[at + 1] = color.g;
    pixels_[at + 2] = color.b;
    pixels_[at + 3] = color.a;
}

bool Texture::setPixels(std::vector<std::uint8_t> pixels)
{
    // A rejected buffer leaves both the pixels and the version as they were.
    if (pixels.size() != pixels_.size())
        return false;
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

void Texture::resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(rowBytes(width_) * height_, 0);
    // Counts as a change even when the size is the same, since the content was cleared.
    ++version_;
}

} // namespace engine
