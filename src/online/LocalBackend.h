#pragma once

#include "online/Backend.h"
#include "online/Tree.h"

#include <filesystem>
#include <mutex>

namespace online {

// The default backing ("local"): one tree, kept in kFileName in the data
// folder and saved after each batch of writes with engine::AtomicFile, so a
// crash leaves the file before or after a save, never a mix. A file that
// does not read as a JSON object is renamed aside (".damaged-" + UTC ticks)
// and the tree starts empty. Everything online works offline on it.
class LocalBackend : public Backend {
public:
    static constexpr const char* kFileName = "online-local.json";

    // Loads `folder`/kFileName; an empty folder path keeps the tree in memory.
    explicit LocalBackend(std::filesystem::path folder);

    Result get(const std::vector<std::string>& path, const Query& query) override;
    Result set(const std::vector<std::string>& path, const Json& value) override;
    Result transaction(const std::vector<std::string>& path, const TransactionFn& fn) override;
    bool flush(std::string& error) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void load();

    std::mutex mutex_;
    Tree tree_;
    std::filesystem::path file_;
    bool dirty_ = false;
};

} // namespace online
