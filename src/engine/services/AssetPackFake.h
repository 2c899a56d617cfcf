#pragma once

#include "engine/services/AssetPackService.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// An asset-pack service for tests: the test says whether the pack counts as
// downloaded, answers the state queries, sends the download reports and
// finishes the pending retrievals by hand.
class AssetPackFake : public AssetPackService {
public:
    bool downloaded = false;
    // The folder that assetPackPath answers for every name; none by default.
    std::optional<std::filesystem::path> packFolder;

    bool isDownloaded(const std::string& bundleName) override;
    std::shared_ptr<AssetPackRequest> retrieve(const std::string& bundleName) override;
    int getAssetPackStates(const std::vector<std::string>& names, StatesCallback onAnswer) override;
    void downloadAssetPacks(const std::vector<std::string>& names, ProgressCallback onProgress) override;
    std::optional<std::filesystem::path> assetPackPath(const std::string& name) override;

    // Requests not yet finished, oldest first.
    const std::vector<std::shared_ptr<AssetPackRequest>>& pending() const { return pending_; }
    // Finishes every pending request with a bundle of `sprites` (files in
    // `folder`), or with `error` when it is not None.
    void finish(const std::set<std::string, std::less<>>& sprites, const std::string& folder,
                AssetPackError error = AssetPackError::None);

    // The names of every state query so far, oldest first.
    const std::vector<std::vector<std::string>>& stateQueries() const { return queryNames_; }
    // Answers every unanswered state query with `states`.
    void answerStates(const std::vector<AssetPackState>& states);
    // The names of every download asked for so far, oldest first.
    const std::vector<std::vector<std::string>>& downloads() const { return downloadNames_; }
    // Sends `report` to every download's progress callback.
    void report(const AssetPackState& report);

private:
    std::vector<std::shared_ptr<AssetPackRequest>> pending_;
    std::vector<std::pair<int, StatesCallback>> unanswered_;
    std::vector<std::vector<std::string>> queryNames_;
    std::vector<ProgressCallback> listeners_;
    std::vector<std::vector<std::string>> downloadNames_;
};

} // namespace engine
