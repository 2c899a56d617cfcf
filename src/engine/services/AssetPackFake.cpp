/*
 * Records what callers ask for and leaves it open until the test calls finish, answerStates or
 * report. Requests and query callbacks leave their lists when served, while download callbacks
 * stay and get each later report too.
 */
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
    std::vector<std::shared_ptr<AssetPackRequest>> finished;
    finished.swap(pending_);
    for (const auto& request : finished) {
        request->done = true;
        request->error = error;
        request->downloadProgress = 1.0f;
        // share keeps a bundle already loaded under this name, so a second finish with other
        // sprites still hands out the first bundle.
        if (error == AssetPackError::None)
            request->bundle = share(std::make_shared<AssetPackBundle>(request->bundleName, folder, sprites));
    }
}

int AssetPackFake::getAssetPackStates(const std::vector<std::string>& names, StatesCallback onAnswer)
{
    queryNames_.push_back(names);
    // The id is the query count after the push, so ids run 1, 2, 3 and the names of query id sit
    // at index id - 1.
    int id = static_cast<int>(queryNames_.size());
    unanswered_.emplace_back(id, std::move(onAnswer));
    return id;
}

void AssetPackFake::answerStates(const std::vector<AssetPackState>& states)
{
    // A callback that queries again adds to the emptied list and waits for the next answerStates.
    std::vector<std::pair<int, StatesCallback>> queries;
    queries.swap(unanswered_);
    for (auto& [id, callback] : queries)
        if (callback)
            callback(id, states);
}

void AssetPackFake::downloadAssetPacks(const std::vector<std::string>& names, ProgressCallback onProgress)
{
    downloadNames_.push_back(names);
    listeners_.push_back(std::move(onProgress));
}

void AssetPackFake::report(const AssetPackState& report)
{
    // Works on a copy, because a listener that calls downloadAssetPacks grows listeners_ and could
    // invalidate the loop's iterators.
    std::vector<ProgressCallback> listeners = listeners_;
    for (auto& listener : listeners)
        if (listener)
            listener(report);
}

std::optional<std::filesystem::path> AssetPackFake::assetPackPath(const std::string&) { return packFolder; }

} // namespace engine
