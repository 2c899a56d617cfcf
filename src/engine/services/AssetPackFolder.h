#pragma once

#include "engine/services/AssetPackService.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

// Asset packs shipped in a content root and downloaded into the data
// folder. The pack `name` is the folder packs/<name>/ of the first content
// root that has one with an index bundle.json ({"bundle": name, "sprites":
// [...]}) and one PNG per sprite. Downloading copies every file of it into
// packs/<name>/ of the persistent data folder, a chunk of real bytes per
// frame (the setting "assetPacks.chunkBytes", 65,536 by default), the index
// last; the mark packs/<name>.delivered is written after the last byte, so
// a pack is complete only when the mark and the copied index exist. An
// interrupted copy is started again from the first byte. Pack names that
// are not single plain file names are refused.
class AssetPackFolder : public AssetPackService {
public:
    static constexpr uint64_t kDefaultChunkBytes = 64 * 1024;

    bool isDownloaded(const std::string& bundleName) override;
    std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) override;
    int getAssetPackStates(const std::vector<std::string>& names, StatesCallback onAnswer) override;
    void downloadAssetPacks(const std::vector<std::string>& names, ProgressCallback onProgress) override;
    std::optional<std::filesystem::path> assetPackPath(const std::string& name) override;
    void update() override;

    // The folder of the pack in the content roots, or none. A name that is
    // not a single plain file name is refused (logged).
    static std::optional<std::filesystem::path> bundleFolder(const std::string& bundleName);
    // The folder the pack is downloaded into.
    static std::filesystem::path installFolder(const std::string& bundleName);

private:
    struct Transfer {
        std::string name;
        std::filesystem::path source;
        // Relative paths and sizes, the index last.
        std::vector<std::pair<std::filesystem::path, uint64_t>> files;
        size_t fileIndex = 0;
        uint64_t fileOffset = 0;
        uint64_t done = 0;
        uint64_t total = 0;
        std::ifstream in;
        std::ofstream out;
        std::vector<ProgressCallback> listeners;
        std::vector<std::shared_ptr<AssetPackRequest>> requests;
    };
    struct Query {
        int id;
        std::vector<std::string> names;
        StatesCallback callback;
    };

    static std::filesystem::path deliveredMark(const std::string& bundleName);
    AssetPackState stateOf(const std::string& name) const;
    // Starts the transfer of `name` unless it runs; null when it cannot start.
    Transfer* startTransfer(const std::string& name);
    // Copies up to `budget` bytes; false when the copy failed.
    static bool copyChunk(Transfer& transfer, uint64_t budget);
    void finishRequests(Transfer& transfer, AssetPackStatus status);

    std::map<std::string, Transfer> transfers_;
    std::set<std::string> failed_;
    std::vector<Query> queries_;
    std::vector<std::pair<ProgressCallback, AssetPackState>> dueReports_;
    int nextQueryId_ = 1;
};

} // namespace engine
