/*
 * Names the pack states for logs and turns byte counts into a progress fraction.
 */
#include "engine/services/AssetPackState.h"

namespace engine {

const char* assetPackStatusName(AssetPackStatus status)
{
    switch (status) {
    case AssetPackStatus::Unknown: return "Unknown";
    case AssetPackStatus::NotInstalled: return "NotInstalled";
    case AssetPackStatus::Pending: return "Pending";
    case AssetPackStatus::Downloading: return "Downloading";
    case AssetPackStatus::Completed: return "Completed";
    case AssetPackStatus::Failed: return "Failed";
    }
    return "Unknown";
}

float AssetPackState::transferProgress() const
{
    // Tested before the size, so a completed pack of 0 bytes gives 1, not 0.
    if (status == AssetPackStatus::Completed)
        return 1.0f;
    if (totalSize == 0)
        return 0.0f;
    // Divides as double: 16,384 of 65,536 bytes gives 0.25, where integer division would give 0.
    return static_cast<float>(static_cast<double>(bytesDownloaded) / static_cast<double>(totalSize));
}

} // namespace engine
