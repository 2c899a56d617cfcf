/*
 * Finds a sprite's .png file through the resource loader's path lookup.
 */
#include "items/SpriteResource.h"

#include "engine/services/Resources.h"

std::optional<std::filesystem::path> SpriteResource::find(std::string_view path)
{
    return engine::Resources::resolve(path, {".png"});
}
