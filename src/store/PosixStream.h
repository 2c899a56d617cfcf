#pragma once

#include "store/Stream.h"

#include <string>

namespace Treewright {

// A Stream over a POSIX file descriptor, which it owns and closes. Reads and
// writes go straight to the descriptor (pread/pwrite), so flush has nothing
// to do and sync is fdatasync. A lock taken by PosixFileSystem is released
// when the descriptor closes. The length is asked of the system once and then
// kept up to date by the writes: the store owns its files exclusively.
class PosixStream : public Stream {
public:
    PosixStream(int fd, std::string path);
    ~PosixStream() override;
    PosixStream(const PosixStream&) = delete;
    PosixStream& operator=(const PosixStream&) = delete;

    size_t read(int64_t position, uint8_t* data, size_t length) override;
    void write(int64_t position, const uint8_t* data, size_t length) override;
    int64_t length() override;
    void flush() override;
    void sync() override;
    // On ext4 and XFS (overwrites of written blocks need no metadata there,
    // and a sync flushes the whole disk's cache).
    bool canWriteBack() const override { return writeBackOk_; }
    // sync_file_range: written to the disk, not flushed.
    void writeBack() override;
    void close() override;

private:
    int checkedFd(const char* operation) const;
    [[noreturn]] void fail(const char* operation) const;

    int fd_;
    std::string path_;
    int64_t length_ = -1;
    bool writeBackOk_ = false;
};

} // namespace Treewright
