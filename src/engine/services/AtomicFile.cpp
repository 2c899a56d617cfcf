/*
 * Puts new content in place by filling and syncing a sibling file, then renaming it over the
 * target, so a failure before the rename leaves the target untouched. Failures up to the rename
 * fill `error` from errno; the folder sync at the end is best effort.
 */
#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

bool writeAll(int fd, std::string_view text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was taken, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take less than asked: 4 of 10 bytes leaves 6 for the next round.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool AtomicFile::write(const std::filesystem::path& file, std::string_view text, std::string& error)
{
    std::filesystem::path temp = file;
    // Appended to the full name ("a.json" gives "a.json.tmp"), so both names share a folder and
    // the rename stays within one directory.
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        // Read errno first; close and unlink may overwrite it.
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path, which open would reject.
    if (folder.empty())
        folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
