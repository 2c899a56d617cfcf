#pragma once

#include "engine/services/AssetPackRequest.h"
#include "engine/services/AssetPackState.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetPackBundle;

// The delivery service of separately shipped asset packs: the state of a
// list of packs, their download with progress reports, the folder of a
// downloaded pack, and the asynchronous retrieval of a pack's bundle. The
// game uses the process-wide current() service: the local pack folder unless
// a test sets a fake. Answers and reports are delivered by update(), which
// the game calls once per frame, so they always arrive in a later frame.
// Main thread only.
class AssetPackService {
public:
    // The answer to a state query: its id and one state per known pack, in
    // the order asked; packs the service does not know are left out.
    using StatesCallback = std::function<void(int requestId, const std::vector<AssetPackState>& states)>;
    // One progress report of a download.
    using ProgressCallback = std::function<void(const AssetPackState& report)>;

    virtual ~AssetPackService() = default;

    // True when the pack that holds `bundleName` is complete on the device.
    virtual bool isDownloaded(const std::string& bundleName) = 0;
    // Starts retrieving `bundleName` (downloading its pack first when it is
    // not on the device); the request reports done, error, progress and the
    // bundle. Never null.
    virtual std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) = 0;

    // Asks for the state of `names`; `onAnswer` gets it in a later frame.
    // Returns the request id that the answer carries.
    virtual int getAssetPackStates(const std::vector<std::string>& names, StatesCallback onAnswer) = 0;
    // Downloads the packs of `names` that are not complete; `onProgress`
    // gets a report per pack and frame until each ends Completed or Failed
    // (a pack already complete reports Completed once).
    virtual void downloadAssetPacks(const std::vector<std::string>& names, ProgressCallback onProgress) = 0;
    // The folder of a complete pack on the device, or none.
    virtual std::optional<std::filesystem::path> assetPackPath(const std::string& name) = 0;
    // Moves the transfers on by one frame and delivers what is due.
    virtual void update() {}

    // Opens the bundle `name` in `folder` at once. One loaded bundle per
    // name and folder: every later open of it (and every retrieval) gets
    // that same bundle. Null (logged) when the folder holds no readable index.
    std::shared_ptr<AssetPackBundle> loadBundle(const std::string& name, const std::filesystem::path& folder);
    // The loaded bundle of `name`, or null.
    std::shared_ptr<AssetPackBundle> loadedBundle(const std::string& name) const;

    // The service in use; the local pack folder until another is set.
    static AssetPackService& current();
    // Sets the service in use (null: back to the local pack folder).
    static void setCurrent(std::shared_ptr<AssetPackService> service);

protected:
    // Makes `bundle` the loaded bundle of its name unless one is loaded
    // already; returns the loaded one.
    std::shared_ptr<AssetPackBundle> share(std::shared_ptr<AssetPackBundle> bundle);

private:
    std::map<std::string, std::shared_ptr<AssetPackBundle>, std::less<>> loaded_;
};

} // namespace engine
