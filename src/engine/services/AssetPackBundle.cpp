#include "engine/services/AssetPackBundle.h"

namespace engine {

AssetPackBundle::AssetPackBundle(std::string name, std::filesystem::path folder,
                                 std::set<std::string, std::less<>> sprites)
    : name_(std::move(name)), folder_(std::move(folder)), sprites_(std::move(sprites))
{
}

std::optional<std::filesystem::path> AssetPackBundle::spriteFile(std::string_view spriteName) const
{
    if (!sprites_.contains(spriteName))
        return std::nullopt;
    return folder_ / (std::string(spriteName) + ".png");
}

} // namespace engine
