#pragma once

#include "engine/services/AssetPackRequest.h"

#include <memory>
#include <string>

namespace engine {

// The delivery service of separately shipped asset packs: whether a bundle's
// pack is already on the device, and its asynchronous retrieval. The game
// uses the process-wide current() service: the local pack folder unless a
// test sets a fake. Main thread only.
class AssetPackService {
public:
    virtual ~AssetPackService() = default;

    // True when the pack that holds `bundleName` was delivered before.
    virtual bool isDownloaded(const std::string& bundleName) = 0;
    // Starts retrieving `bundleName`; the request reports done, error,
    // progress and the bundle. Never null.
    virtual std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) = 0;

    // The service in use; the local pack folder until another is set.
    static AssetPackService& current();
    // Sets the service in use (null: back to the local pack folder).
    static void setCurrent(std::shared_ptr<AssetPackService> service);
};

} // namespace engine
