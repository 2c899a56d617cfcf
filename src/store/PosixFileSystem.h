#pragma once

#include "store/FileSystem.h"

namespace Treewright {

// The real file layer: POSIX files, exclusive advisory locks (flock) that
// also hold between two descriptors of one process.
class PosixFileSystem : public FileSystem {
public:
    std::shared_ptr<Stream> open(const std::string& path, Mode mode, bool lock) override;
    bool exists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    bool isLocked(const std::string& path) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void syncDirectory(const std::string& path) override;
    std::vector<std::string> list(const std::string& directory, const std::string& suffix) override;
};

} // namespace Treewright
