#pragma once

#include "engine/services/AssetPackService.h"

#include <filesystem>
#include <optional>

namespace engine {

// Asset packs kept in a content root: the bundle `name` is the folder
// packs/<name>/ of the first content root that has it, with an index
// bundle.json ({"bundle": name, "sprites": [...]}) and one PNG per sprite.
// The first retrieval in a data folder counts as the download; it leaves a
// mark (packs/<name>.delivered in the persistent data folder), and later
// runs find the pack already downloaded. Retrieval reads only the index,
// so it is done at once.
class AssetPackFolder : public AssetPackService {
public:
    bool isDownloaded(const std::string& bundleName) override;
    std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) override;

    // The folder of the bundle in the content roots, or none. A bundle name
    // that is not a single plain file name is refused.
    static std::optional<std::filesystem::path> bundleFolder(const std::string& bundleName);

private:
    static std::filesystem::path deliveredMark(const std::string& bundleName);
};

} // namespace engine
