/*
 * Holds the process-wide service and, within each service, the bundles loaded so far by name.
 * loadBundle and share fill the same map but differ on a name already present: loadBundle replaces
 * a bundle from another folder, share keeps the old one.
 */
#include "engine/services/AssetPackService.h"

#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackFolder.h"

namespace engine {

namespace {
std::shared_ptr<AssetPackService>& slot()
{
    static std::shared_ptr<AssetPackService> service;
    return service;
}
} // namespace

std::shared_ptr<AssetPackBundle> AssetPackService::loadBundle(const std::string& name,
                                                              const std::filesystem::path& folder)
{
    // A bundle of the same name in another folder (another data folder) is
    // another bundle.
    if (auto loaded = loadedBundle(name); loaded && loaded->folder() == folder)
        return loaded;
    std::shared_ptr<AssetPackBundle> bundle = AssetPackBundle::open(name, folder);
    // A failed open leaves an earlier entry of this name untouched.
    if (bundle)
        loaded_[name] = bundle;
    return bundle;
}

std::shared_ptr<AssetPackBundle> AssetPackService::loadedBundle(const std::string& name) const
{
    auto found = loaded_.find(name);
    return found == loaded_.end() ? nullptr : found->second;
}

std::shared_ptr<AssetPackBundle> AssetPackService::share(std::shared_ptr<AssetPackBundle> bundle)
{
    if (!bundle)
        return nullptr;
    return loaded_.emplace(bundle->name(), bundle).first->second;
}

AssetPackService& AssetPackService::current()
{
    // Created on first use, and again after setCurrent(nullptr), then with no loaded bundles or
    // transfers of its own.
    if (!slot())
        slot() = std::make_shared<AssetPackFolder>();
    return *slot();
}

void AssetPackService::setCurrent(std::shared_ptr<AssetPackService> service)
{
    slot() = std::move(service);
}

} // namespace engine
