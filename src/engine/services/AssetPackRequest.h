#pragma once

#include <memory>
#include <string>

namespace engine {

class AssetPackBundle;

// Why the retrieval of a bundle failed.
enum class AssetPackError { None, PackNotFound, BundleMalformed, NetworkError };

// The name of an error code ("PackNotFound"), for log lines.
const char* assetPackErrorName(AssetPackError error);

// One asynchronous retrieval of a named bundle from the asset-pack service.
// The service fills it in; the caller polls it once per frame until `done`.
// Shared between the service and the caller; main thread only.
struct AssetPackRequest {
    std::string bundleName;
    bool done = false;
    AssetPackError error = AssetPackError::None;
    // 0 .. 1 while the pack downloads.
    float downloadProgress = 0.0f;
    // The loaded bundle once done without an error.
    std::shared_ptr<AssetPackBundle> bundle;
};

} // namespace engine
