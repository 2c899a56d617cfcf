/*
 * Loads the texture from its path on awake, unless one has already been set, which then takes
 * precedence over the path.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::describe(ComponentType::Builder<RawImage>& type)
{
    describeGraphic(type);
    type.field("texture", &RawImage::texturePath).field("uvRect", &RawImage::uvRect);
}

void RawImage::awake()
{
    if (!texture_ && !texturePath.empty())
        texture_ = Texture::load(texturePath.path);
}

} // namespace engine
