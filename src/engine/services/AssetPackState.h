#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Where an asset pack stands on this device.
enum class AssetPackStatus { Unknown, NotInstalled, Pending, Downloading, Completed, Failed };

// The name of a status ("Completed"), for log lines.
const char* assetPackStatusName(AssetPackStatus status);

// One pack's answer to a state query, or one progress report of its
// download: the status, the bytes already on the device and the pack's size.
struct AssetPackState {
    std::string name;
    AssetPackStatus status = AssetPackStatus::Unknown;
    uint64_t bytesDownloaded = 0;
    uint64_t totalSize = 0;

    // bytesDownloaded / totalSize, 1 for a completed pack, 0 for an empty one
    // that is not complete.
    float transferProgress() const;
};

} // namespace engine
