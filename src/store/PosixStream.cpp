/*
 * Transfers bytes at explicit positions, retrying interrupted and partial calls until the request
 * is done. Operations fetch the descriptor through checkedFd, so use after close throws an
 * IOException, and a failed system call ends in fail, which puts errno into one. The length is
 * cached from the first length() call on.
 */
#include "store/PosixStream.h"

#include "store/IOException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Treewright {

namespace {

constexpr long EXT4MAGIC = 0xEF53;
constexpr long XFSMAGIC = 0x58465342;

} // namespace

PosixStream::PosixStream(int fd, std::string path) : fd_(fd), path_(std::move(path))
{
    // When fstatfs fails, writeBackOk_ stays false and writeBack does a full sync.
    struct statfs fs {};
    if (::fstatfs(fd_, &fs) == 0)
        writeBackOk_ = fs.f_type == EXT4MAGIC || fs.f_type == XFSMAGIC;
}

PosixStream::~PosixStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int PosixStream::checkedFd(const char* operation) const
{
    if (fd_ < 0)
        throw IOException(IOException::Kind::Other, std::string("cannot ") + operation + " a closed file: " + path_);
    return fd_;
}

void PosixStream::fail(const char* operation) const
{
    throw IOException(IOException::Kind::Other, std::string(operation) + " failed on " + path_ + ": " + std::strerror(errno));
}

size_t PosixStream::read(int64_t position, uint8_t* data, size_t length)
{
    int fd = checkedFd("read");
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(fd, data + done, length - done, static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("read");
        }
        // End of file: the caller gets fewer bytes than it asked for, not an error.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void PosixStream::write(int64_t position, const uint8_t* data, size_t length)
{
    int fd = checkedFd("write");
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(fd, data + done, length - done, static_cast<off_t>(position + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write");
        }
        done += static_cast<size_t>(n);
    }
    // An overwrite must not shrink the length: with 100 known, 20 bytes at 50 leave 100, at 90
    // they make it 110. An unknown length stays -1 until length() asks the system.
    if (length_ >= 0)
        length_ = std::max(length_, position + static_cast<int64_t>(length));
}

int64_t PosixStream::length()
{
    if (length_ >= 0) {
        // Needed although the answer is cached, so that a closed file throws here too.
        checkedFd("measure");
        return length_;
    }
    struct stat st {};
    if (::fstat(checkedFd("measure"), &st) != 0)
        fail("stat");
    length_ = static_cast<int64_t>(st.st_size);
    return length_;
}

void PosixStream::flush()
{
    checkedFd("flush");
}

void PosixStream::sync()
{
    if (::fdatasync(checkedFd("sync")) != 0)
        fail("sync");
}

void PosixStream::writeBack()
{
    if (!writeBackOk_) {
        sync();
        return;
    }
    // Offset 0 with size 0 covers the whole file. The three flags together wait for writes under
    // way, start the rest and wait for those.
    unsigned int flags = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(checkedFd("write back"), 0, 0, flags) != 0)
        fail("write back");
}

void PosixStream::close()
{
    int fd = checkedFd("close");
    // Cleared before the call, so that even after a failed close the destructor does not close the
    // same number again.
    fd_ = -1;
    if (::close(fd) != 0)
        fail("close");
}

} // namespace Treewright
