#pragma once

#include "store/FaultPlan.h"
#include "store/FileSystem.h"

namespace Treewright {

// A file layer over another one whose streams follow one FaultPlan (tests,
// and the benchmark's write and sync counts). Renames and removals after a
// cut are dropped too.
class FaultFileSystem : public FileSystem {
public:
    explicit FaultFileSystem(std::shared_ptr<FileSystem> inner);

    FaultPlan& plan() { return *plan_; }

    std::shared_ptr<Stream> open(const std::string& path, Mode mode, bool lock) override;
    bool exists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    bool isLocked(const std::string& path) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void syncDirectory(const std::string& path) override;
    std::vector<std::string> list(const std::string& directory, const std::string& suffix) override;

private:
    std::shared_ptr<FileSystem> inner_;
    std::shared_ptr<FaultPlan> plan_;
};

} // namespace Treewright
