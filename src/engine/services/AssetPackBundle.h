#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A loaded asset bundle: its name and the sprites it holds, each a PNG file
// in the bundle's folder named after the sprite. Immutable once made.
class AssetPackBundle {
public:
    // The index file of a bundle folder: {"bundle": name, "sprites": [...]}.
    static constexpr const char* kIndexFile = "bundle.json";

    AssetPackBundle(std::string name, std::filesystem::path folder, std::set<std::string, std::less<>> sprites);

    // True for a single plain file name (no "/", not "." or "..", no unsafe
    // characters): the only pack and sprite names that are used.
    static bool isPlainName(const std::string& name);

    // Reads the index of the bundle folder `folder`. Null (logged) when the
    // index is missing or malformed; sprite names that are not plain file
    // names are left out.
    static std::shared_ptr<AssetPackBundle> open(const std::string& name, const std::filesystem::path& folder);

    const std::string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The picture file of the sprite `spriteName` (exact name), or none when
    // the bundle holds no such sprite.
    std::optional<std::filesystem::path> spriteFile(std::string_view spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }
    // The sprite names in the order of the bundle's index.
    const std::vector<std::string>& assetNames() const { return order_; }

private:
    AssetPackBundle(std::string name, std::filesystem::path folder, std::vector<std::string> order);

    std::string name_;
    std::filesystem::path folder_;
    std::set<std::string, std::less<>> sprites_;
    std::vector<std::string> order_;
};

} // namespace engine
