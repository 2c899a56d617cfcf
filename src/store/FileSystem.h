#pragma once

#include "store/Stream.h"

#include <memory>
#include <string>
#include <vector>

namespace Treewright {

// The folder operations the store needs, behind one interface so that tests
// can run the save file over memory and faulty files. Paths are plain
// strings joined with "/". Every failure throws IOException with a Kind.
class FileSystem {
public:
    enum class Mode { CreateNew, CreateOrTruncate, OpenExisting };

    virtual ~FileSystem() = default;

    // Opens `path` for reading and writing. CreateNew fails with
    // AlreadyExists when the file exists; OpenExisting with NotFound when it
    // does not; a missing folder fails with DirectoryMissing. With `lock`
    // the file is locked exclusively for the stream's life; a file locked by
    // another stream fails with Locked.
    virtual std::shared_ptr<Stream> open(const std::string& path, Mode mode, bool lock) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    // True when some open stream holds the lock of `path`.
    virtual bool isLocked(const std::string& path) = 0;
    virtual void remove(const std::string& path) = 0;
    // Renames `from` to `to`, replacing `to`.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    // Makes the names in the folder (creations, renames) durable.
    virtual void syncDirectory(const std::string& path) = 0;
    // Names (not paths) of the entries of `directory` that end in `suffix`.
    virtual std::vector<std::string> list(const std::string& directory, const std::string& suffix) = 0;
};

} // namespace Treewright
