/*
 * Maps the file layer onto POSIX calls and turns their errno values into the exception kinds
 * callers tell apart. Locks are taken with flock, which is advisory and belongs to the open
 * descriptor: it stops others that ask for the lock, not plain opens. Queries answer false or an
 * empty list on failure, while operations that change something throw.
 */
#include "store/PosixFileSystem.h"

#include "store/IOException.h"
#include "store/PosixStream.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Treewright {
namespace {

// "/a" gives "/" and a bare name gives ".", so the result can be passed to stat as it is.
std::string parentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string describe(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

} // namespace

std::shared_ptr<Stream> PosixFileSystem::open(const std::string& path, Mode mode, bool lock)
{
    // Close-on-exec keeps the descriptor, and a lock living with it, out of programs this process
    // starts.
    int flags = O_RDWR | O_CLOEXEC;
    // O_EXCL makes the existence test and the creation one step, so two creators cannot both
    // succeed.
    if (mode == Mode::CreateNew)
        flags |= O_CREAT | O_EXCL;
    else if (mode == Mode::CreateOrTruncate)
        flags |= O_CREAT | O_TRUNC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST)
            throw IOException(IOException::Kind::AlreadyExists, describe("cannot create", path, error));
        // ENOENT stands for a missing file as well as a missing folder; looking at the parent
        // tells them apart.
        if (error == ENOENT && !directoryExists(parentOf(path)))
            throw IOException(IOException::Kind::DirectoryMissing, describe("cannot open", path, error));
        if (error == ENOENT)
            throw IOException(IOException::Kind::NotFound, describe("cannot open", path, error));
        throw IOException(IOException::Kind::Other, describe("cannot open", path, error));
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    if (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        throw IOException(error == EWOULDBLOCK ? IOException::Kind::Locked : IOException::Kind::Other,
                          describe("cannot lock", path, error));
    }
    return std::make_shared<PosixStream>(fd, path);
}

bool PosixFileSystem::exists(const std::string& path)
{
    struct stat st {};
    // Any stat failure counts as absent, a denied permission too.
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::directoryExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::isLocked(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Tries to take the lock itself; closing the descriptor gives it back. A lock held elsewhere
    // in this same process also shows, because flock treats each open separately.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

void PosixFileSystem::remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) {
        int error = errno;
        throw IOException(error == ENOENT ? IOException::Kind::NotFound : IOException::Kind::Other,
                          describe("cannot delete", path, error));
    }
}

void PosixFileSystem::rename(const std::string& from, const std::string& to)
{
    // An existing target is replaced in one step. Unlike in remove, a missing source is reported
    // as Other.
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw IOException(IOException::Kind::Other, describe("cannot rename", from + " to " + to, errno));
}

void PosixFileSystem::syncDirectory(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IOException(IOException::Kind::Other, describe("cannot open folder", path, errno));
    // A created, renamed or deleted name is an entry of the folder, so syncing the file alone need
    // not make it durable.
    int result = ::fsync(fd);
    // Saved first, since close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (result != 0)
        throw IOException(IOException::Kind::Other, describe("cannot sync folder", path, error));
}

std::vector<std::string> PosixFileSystem::list(const std::string& directory, const std::string& suffix)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // The size test comes first because the unsigned subtraction would wrap for a name shorter
        // than the suffix. Names come in the order readdir gives them, unsorted.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace Treewright
