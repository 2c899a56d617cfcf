#pragma once

#include "store/Stream.h"

#include <memory>
#include <vector>

namespace Treewright {

// A Stream over bytes in memory. It keeps two images of the file: what was
// written, and what a sync made durable, so a test can drop unsynced data
// (a simulated power loss) with MemoryFileSystem::powerLoss.
class MemoryStream : public Stream {
public:
    // The file itself, shared by every stream opened on it.
    struct Contents {
        std::vector<uint8_t> data;
        std::vector<uint8_t> durable;
        bool locked = false;
    };

    // A stream over a fresh, empty file of its own.
    MemoryStream();
    // A stream over shared contents; with `holdsLock` it releases the
    // contents' lock on close.
    MemoryStream(std::shared_ptr<Contents> contents, bool holdsLock);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    size_t read(int64_t position, uint8_t* data, size_t length) override;
    void write(int64_t position, const uint8_t* data, size_t length) override;
    int64_t length() override;
    void flush() override;
    void sync() override;
    void close() override;

    // The current bytes (tests).
    const std::vector<uint8_t>& bytes() const { return contents_->data; }
    std::vector<uint8_t>& mutableBytes() { return contents_->data; }

private:
    Contents& checked();

    std::shared_ptr<Contents> contents_;
    bool holdsLock_;
    bool closed_ = false;
};

} // namespace Treewright
