#pragma once

#include "store/FileSystem.h"
#include "store/MemoryStream.h"

#include <map>
#include <set>

namespace Treewright {

// A file layer in memory (tests, fuzzing). Folders exist once added; names
// (creations, renames, deletions) are durable at once, file contents only
// after a sync (of the file, or of any file after a writeBack). All files
// lie on one simulated disk.
class MemoryFileSystem : public FileSystem {
public:
    // Makes `path` an existing folder.
    void addDirectory(const std::string& path);
    // Drops every byte that no sync made durable, in every file.
    void powerLoss();
    // A deep copy: the same folders and files (both images), no locks.
    std::shared_ptr<MemoryFileSystem> clone() const;
    // The contents of a file (created empty when missing); tests read and
    // damage files through it.
    MemoryStream::Contents& contents(const std::string& path);

    std::shared_ptr<Stream> open(const std::string& path, Mode mode, bool lock) override;
    bool exists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    bool isLocked(const std::string& path) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void syncDirectory(const std::string& path) override;
    std::vector<std::string> list(const std::string& directory, const std::string& suffix) override;

private:
    std::shared_ptr<MemoryStream::Contents> newContents() const;

    std::shared_ptr<MemoryStream::Disk> disk_ = std::make_shared<MemoryStream::Disk>();
    std::set<std::string> directories_;
    std::map<std::string, std::shared_ptr<MemoryStream::Contents>> files_;
};

} // namespace Treewright
