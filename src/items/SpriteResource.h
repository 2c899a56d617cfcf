#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Sprite resources by path ("inventaryCases/originbox", "Patterns/Masks/akr"),
// resolved under the content's resources folder. A path made from unsafe
// text (item keys can come from other players) is refused and logged by the
// resource loader, and counts as missing.
class SpriteResource {
public:
    // The picture file of the sprite, or none when it does not exist.
    static std::optional<std::filesystem::path> find(std::string_view path);
    static bool exists(std::string_view path) { return find(path).has_value(); }
};
