#pragma once

#include "engine/services/AssetPackService.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// An asset-pack service for tests: the test says whether the pack counts as
// downloaded, and finishes the pending retrievals by hand with a bundle of
// the sprites it names or with an error.
class AssetPackFake : public AssetPackService {
public:
    bool downloaded = false;

    bool isDownloaded(const std::string& bundleName) override;
    std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) override;

    // Requests not yet finished, oldest first.
    const std::vector<std::shared_ptr<AssetPackRequest>>& pending() const { return pending_; }
    // Finishes every pending request with a bundle of `sprites` (files in
    // `folder`), or with `error` when it is not None.
    void finish(const std::set<std::string, std::less<>>& sprites, const std::string& folder,
                AssetPackError error = AssetPackError::None);

private:
    std::vector<std::shared_ptr<AssetPackRequest>> pending_;
};

} // namespace engine
