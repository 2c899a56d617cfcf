/*
 * Installs packs by copying them from a content root into the data folder, spread over many
 * frames. retrieve and downloadAssetPacks both go through startTransfer, which keeps one Transfer
 * per pack name in transfers_, so callers asking for the same pack share one copy. update drives
 * everything: it copies a chunk of each transfer, settles the ended ones, answers the queued
 * queries and then runs the progress callbacks. What counts as installed is read from disk, from
 * the mark and the copied index, so it outlives the process; running and failed transfers are
 * known only in memory.
 */
#include "engine/services/AssetPackFolder.h"

#include "engine/services/Application.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

#include <algorithm>

namespace engine {

namespace {
bool isPlainName(const std::string& name)
{
    return AssetPackBundle::isPlainName(name);
}

uint64_t chunkBytes()
{
    int setting = Settings::getInt("assetPacks.chunkBytes", static_cast<int>(AssetPackFolder::kDefaultChunkBytes));
    // Zero or a negative setting falls back to the default; a budget of 0 would keep copyChunk
    // from moving on.
    return setting > 0 ? static_cast<uint64_t>(setting) : AssetPackFolder::kDefaultChunkBytes;
}
} // namespace

std::optional<std::filesystem::path> AssetPackFolder::bundleFolder(const std::string& bundleName)
{
    if (!isPlainName(bundleName)) {
        Log::warning("AssetPackFolder: refused the bundle name \"" + bundleName + "\"");
        return std::nullopt;
    }
    // The roots are tried in order and the first with an index wins. A folder without an index is
    // passed over, and the error code keeps a failed lookup from throwing.
    for (const auto& root : Application::contentRoots()) {
        std::filesystem::path folder = root / "packs" / bundleName;
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / AssetPackBundle::kIndexFile, error))
            return folder;
    }
    return std::nullopt;
}

std::filesystem::path AssetPackFolder::installFolder(const std::string& bundleName)
{
    return Application::persistentDataPath() / "packs" / bundleName;
}

std::filesystem::path AssetPackFolder::deliveredMark(const std::string& bundleName)
{
    // The mark lies beside the pack folder, not in it, so removing the folder leaves the mark in
    // place and startTransfer has to delete both.
    return Application::persistentDataPath() / "packs" / (bundleName + ".delivered");
}

bool AssetPackFolder::isDownloaded(const std::string& bundleName)
{
    // A running transfer counts as not downloaded even once its mark is written; the pack becomes
    // downloaded when update takes the transfer out of the map.
    if (!isPlainName(bundleName) || transfers_.contains(bundleName))
        return false;
    std::error_code error;
    return std::filesystem::exists(deliveredMark(bundleName), error) &&
           std::filesystem::is_regular_file(installFolder(bundleName) / AssetPackBundle::kIndexFile, error);
}

std::optional<std::filesystem::path> AssetPackFolder::assetPackPath(const std::string& name)
{
    if (!isDownloaded(name))
        return std::nullopt;
    return installFolder(name);
}

AssetPackState AssetPackFolder::stateOf(const std::string& name) const
{
    AssetPackState state;
    state.name = name;
    // A running transfer is checked first, since its counters are the only source for partial
    // progress.
    if (auto running = transfers_.find(name); running != transfers_.end()) {
        state.status = AssetPackStatus::Downloading;
        state.bytesDownloaded = running->second.done;
        state.totalSize = running->second.total;
        return state;
    }
    // The cast is needed because the interface declares isDownloaded non-const; this
    // implementation changes no member.
    if (const_cast<AssetPackFolder*>(this)->isDownloaded(name)) {
        state.status = AssetPackStatus::Completed;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(installFolder(name), error))
            if (entry.is_regular_file(error))
                state.totalSize += entry.file_size(error);
        state.bytesDownloaded = state.totalSize;
        return state;
    }
    // For a pack that is not installed, the size comes from its source folder and bytesDownloaded
    // stays 0, so a caller can show the download size beforehand.
    state.status = failed_.contains(name) ? AssetPackStatus::Failed : AssetPackStatus::NotInstalled;
    if (std::optional<std::filesystem::path> source = bundleFolder(name)) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(*source, error))
            if (entry.is_regular_file(error))
                state.totalSize += entry.file_size(error);
    }
    return state;
}

int AssetPackFolder::getAssetPackStates(const std::vector<std::string>& names, StatesCallback onAnswer)
{
    // Only queues the question; the states are worked out in update, so the answer shows the pack
    // as it is then, not as it is now.
    int id = nextQueryId_++;
    queries_.push_back(Query{id, names, std::move(onAnswer)});
    return id;
}

AssetPackFolder::Transfer* AssetPackFolder::startTransfer(const std::string& name)
{
    // Joins the running copy instead of restarting it, so later callers see its progress from
    // where it stands.
    if (auto running = transfers_.find(name); running != transfers_.end())
        return &running->second;
    // This lookup also refuses names that are not plain, so it has to come before the name is used
    // in the paths that are deleted below.
    std::optional<std::filesystem::path> source = bundleFolder(name);
    if (!source)
        return nullptr;
    Transfer transfer;
    transfer.name = name;
    transfer.source = *source;
    std::error_code error;
    // Only regular files directly in the folder are taken; subfolders are skipped here and in the
    // sizes of stateOf.
    for (const auto& entry : std::filesystem::directory_iterator(*source, error)) {
        if (!entry.is_regular_file(error))
            continue;
        uint64_t size = entry.file_size(error);
        transfer.files.emplace_back(entry.path().filename(), size);
        transfer.total += size;
    }
    // Orders by name with the index moved to the end: bundle.json, b.png, a.png becomes a.png,
    // b.png, bundle.json. When a is the index and b is not, bIndex is false, so a does not come
    // before b.
    std::sort(transfer.files.begin(), transfer.files.end(), [](const auto& a, const auto& b) {
        bool aIndex = a.first == AssetPackBundle::kIndexFile;
        bool bIndex = b.first == AssetPackBundle::kIndexFile;
        return aIndex != bIndex ? bIndex : a.first < b.first;
    });
    // A copy left half done by an earlier run starts over.
    std::filesystem::remove(deliveredMark(name), error);
    std::filesystem::remove_all(installFolder(name), error);
    std::filesystem::create_directories(installFolder(name), error);
    // Each call above resets the error code, so this tests create_directories alone.
    if (error) {
        Log::error("AssetPackFolder: cannot make the folder " + installFolder(name).string() + ": " + error.message());
        return nullptr;
    }
    failed_.erase(name);
    // Map elements stay in place when others are added, so the returned pointer holds until update
    // extracts this transfer.
    return &transfers_.emplace(name, std::move(transfer)).first->second;
}

void AssetPackFolder::downloadAssetPacks(const std::vector<std::string>& names, ProgressCallback onProgress)
{
    for (const auto& name : names) {
        if (isDownloaded(name)) {
            // Queued rather than called at once, so onProgress does not run inside this call but
            // in the next update.
            dueReports_.emplace_back(onProgress, stateOf(name));
            continue;
        }
        // The callback is stored once for each name, so one call for three packs yields up to
        // three reports a frame.
        if (Transfer* transfer = startTransfer(name)) {
            transfer->listeners.push_back(onProgress);
            continue;
        }
        // Remembered so that later state queries answer Failed until a new transfer of the name
        // starts.
        failed_.insert(name);
        AssetPackState state;
        state.name = name;
        state.status = AssetPackStatus::Failed;
        dueReports_.emplace_back(onProgress, state);
    }
}

std::shared_ptr<AssetPackRequest> AssetPackFolder::retrieve(const std::string& bundleName)
{
    auto request = std::make_shared<AssetPackRequest>();
    request->bundleName = bundleName;
    // A pack already on disk gives a finished request at once, without waiting for update.
    if (isDownloaded(bundleName)) {
        request->done = true;
        request->downloadProgress = 1.0f;
        request->bundle = loadBundle(bundleName, installFolder(bundleName));
        if (!request->bundle)
            request->error = AssetPackError::BundleMalformed;
        return request;
    }
    Transfer* transfer = startTransfer(bundleName);
    if (!transfer) {
        request->done = true;
        // Also the result when the pack exists but its install folder could not be made.
        request->error = AssetPackError::PackNotFound;
        return request;
    }
    transfer->requests.push_back(request);
    return request;
}

bool AssetPackFolder::copyChunk(Transfer& transfer, uint64_t budget)
{
    // The buffer is capped at 1 MiB (1,048,576 bytes), so a larger budget takes several rounds of
    // the loop instead of more memory.
    std::vector<char> buffer(static_cast<size_t>(std::min<uint64_t>(budget, 1 << 20)));
    // The budget runs on across files. With files of 100,000 and 20,000 bytes and a budget of
    // 65,536, the first call copies 65,536 bytes; the second copies the remaining 34,464 and then
    // all 20,000 of the next file.
    while (budget > 0 && transfer.fileIndex < transfer.files.size()) {
        const auto& [relative, size] = transfer.files[transfer.fileIndex];
        // The streams stay open between calls, so a file split over several frames goes on at its
        // current position.
        if (!transfer.in.is_open()) {
            transfer.in.open(transfer.source / relative, std::ios::binary);
            transfer.out.open(installFolder(transfer.name) / relative, std::ios::binary | std::ios::trunc);
            transfer.fileOffset = 0;
            if (!transfer.in || !transfer.out) {
                Log::error("AssetPackFolder: cannot copy " + (transfer.source / relative).string());
                return false;
            }
        }
        // Never reads past the size noted at the start, which keeps done in step with total. A
        // source that has shrunk since then fails the copy below.
        uint64_t want = std::min<uint64_t>({budget, size - transfer.fileOffset, buffer.size()});
        if (want > 0) {
            transfer.in.read(buffer.data(), static_cast<std::streamsize>(want));
            if (static_cast<uint64_t>(transfer.in.gcount()) != want) {
                Log::error("AssetPackFolder: " + (transfer.source / relative).string() + " ended early");
                return false;
            }
            transfer.out.write(buffer.data(), static_cast<std::streamsize>(want));
            if (!transfer.out) {
                Log::error("AssetPackFolder: writing " + (installFolder(transfer.name) / relative).string() +
                           " failed");
                return false;
            }
            transfer.fileOffset += want;
            transfer.done += want;
            budget -= want;
        }
        // An empty file reaches this point with want at 0, so it is created and passed without
        // using any budget.
        if (transfer.fileOffset == size) {
            transfer.in.close();
            transfer.out.close();
            // Closing flushes buffered bytes, so a write error such as a full disk may show up
            // only here.
            if (transfer.out.fail()) {
                Log::error("AssetPackFolder: closing " + (installFolder(transfer.name) / relative).string() +
                           " failed");
                return false;
            }
            ++transfer.fileIndex;
        }
    }
    return true;
}

void AssetPackFolder::finishRequests(Transfer& transfer, AssetPackStatus status)
{
    for (const auto& request : transfer.requests) {
        request->done = true;
        if (status == AssetPackStatus::Completed) {
            request->downloadProgress = 1.0f;
            // loadBundle returns the same loaded bundle for each request of this pack, so they all
            // share one object.
            request->bundle = loadBundle(transfer.name, installFolder(transfer.name));
            if (!request->bundle)
                request->error = AssetPackError::BundleMalformed;
        } else {
            request->error = AssetPackError::NetworkError;
        }
    }
}

void AssetPackFolder::update()
{
    // Callbacks may ask again, so each list is taken out before it runs.
    std::vector<std::pair<ProgressCallback, AssetPackState>> reports;
    reports.swap(dueReports_);

    // Read anew each frame, so a changed setting takes effect at the next update. Each transfer
    // gets the full budget, so two transfers copy up to twice as much per frame.
    const uint64_t budget = chunkBytes();
    std::vector<std::string> ended;
    for (auto& [name, transfer] : transfers_) {
        bool copied = copyChunk(transfer, budget);
        AssetPackState state;
        state.name = name;
        state.bytesDownloaded = transfer.done;
        state.totalSize = transfer.total;
        if (!copied) {
            state.status = AssetPackStatus::Failed;
        } else if (transfer.fileIndex == transfer.files.size()) {
            std::error_code error;
            // The temporary stream is closed at the end of this statement, before the check for
            // the file's existence.
            std::ofstream(deliveredMark(name)) << name << "\n";
            state.status = std::filesystem::exists(deliveredMark(name), error) ? AssetPackStatus::Completed
                                                                                : AssetPackStatus::Failed;
            if (state.status == AssetPackStatus::Failed)
                Log::error("AssetPackFolder: cannot write " + deliveredMark(name).string());
        } else {
            state.status = AssetPackStatus::Downloading;
        }
        for (const auto& request : transfer.requests)
            request->downloadProgress = state.transferProgress();
        for (const auto& listener : transfer.listeners)
            reports.emplace_back(listener, state);
        // Ended names are only collected here, because removing a map entry would break the
        // running loop.
        if (state.status != AssetPackStatus::Downloading)
            ended.push_back(name);
    }
    for (const auto& name : ended) {
        // The extracted node keeps the Transfer alive for finishRequests while the map no longer
        // lists it, so isDownloaded can already answer true for the callbacks below.
        auto node = transfers_.extract(name);
        Transfer& transfer = node.mapped();
        // A failed copy can leave both streams open; they are closed before the folder is removed.
        transfer.in.close();
        transfer.out.close();
        std::error_code error;
        // startTransfer deleted any older mark, so a mark found here comes from this transfer.
        bool complete = std::filesystem::exists(deliveredMark(name), error);
        if (!complete) {
            failed_.insert(name);
            // Drops the partial files, and failed_ makes later queries answer Failed.
            std::filesystem::remove_all(installFolder(name), error);
        }
        finishRequests(transfer, complete ? AssetPackStatus::Completed : AssetPackStatus::Failed);
    }

    // Answered after the transfers are settled, so a pack that ended in this frame is already seen
    // as Completed or Failed. A query made from a callback lands in the emptied list and waits for
    // the next update.
    std::vector<Query> queries;
    queries.swap(queries_);
    for (auto& query : queries) {
        std::vector<AssetPackState> states;
        // The plain-name test comes first to keep bundleFolder from logging a warning for each
        // refused name.
        for (const auto& name : query.names)
            if (isPlainName(name) && (transfers_.contains(name) || isDownloaded(name) || bundleFolder(name)))
                states.push_back(stateOf(name));
        if (query.callback)
            query.callback(query.id, states);
    }
    // Run last, with no loop over transfers_ active, so a listener may start new downloads. On a
    // Completed report, assetPackPath already gives the folder.
    for (auto& [callback, state] : reports)
        if (callback)
            callback(state);
}

} // namespace engine
