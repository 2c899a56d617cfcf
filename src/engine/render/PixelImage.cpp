/*
 * Copies a texture's size and pixels into a plain value and turns such a value back into a
 * texture.
 */
#include "engine/render/PixelImage.h"

#include "engine/render/Texture.h"

namespace engine {

PixelImage PixelImage::of(const Texture* texture)
{
    PixelImage image;
    if (texture == nullptr)
        return image;
    image.width = texture->width();
    image.height = texture->height();
    image.pixels = texture->pixels();
    return image;
}

// Callable only on an expiring image, because the pixel buffer is moved into the texture.
std::shared_ptr<Texture> PixelImage::toTexture(const char* name) &&
{
    auto texture = Texture::fromPixels(width, height, std::move(pixels));
    texture->setName(name);
    return texture;
}

} // namespace engine
