#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// A loaded asset bundle: its name and the sprites it holds, each a PNG file
// in the bundle's folder named after the sprite. Immutable once made.
class AssetPackBundle {
public:
    AssetPackBundle(std::string name, std::filesystem::path folder, std::set<std::string, std::less<>> sprites);

    const std::string& name() const { return name_; }
    // The picture file of the sprite `spriteName` (exact name), or none when
    // the bundle holds no such sprite.
    std::optional<std::filesystem::path> spriteFile(std::string_view spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::filesystem::path folder_;
    std::set<std::string, std::less<>> sprites_;
};

} // namespace engine
