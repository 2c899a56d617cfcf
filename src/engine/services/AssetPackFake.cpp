#include "engine/services/AssetPackFake.h"

#include "engine/services/AssetPackBundle.h"

namespace engine {

bool AssetPackFake::isDownloaded(const std::string&) { return downloaded; }

std::shared_ptr<AssetPackRequest> AssetPackFake::retrieve(const std::string& bundleName)
{
    auto request = std::make_shared<AssetPackRequest>();
    request->bundleName = bundleName;
    pending_.push_back(request);
    return request;
}

void AssetPackFake::finish(const std::set<std::string, std::less<>>& sprites, const std::string& folder,
                           AssetPackError error)
{
    for (const auto& request : pending_) {
        request->done = true;
        request->error = error;
        request->downloadProgress = 1.0f;
        if (error == AssetPackError::None)
            request->bundle = std::make_shared<AssetPackBundle>(request->bundleName, folder, sprites);
    }
    pending_.clear();
}

} // namespace engine
