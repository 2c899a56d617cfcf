#pragma once

#include "store/Stream.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Treewright {

// A Stream over bytes in memory. It keeps two images of the file: what was
// written, and what a sync made durable, so a test can drop unsynced data
// (a simulated power loss) with MemoryFileSystem::powerLoss. Files share a
// Disk: what writeBack hands to it becomes durable with the next sync of any
// file on it.
class MemoryStream : public Stream {
public:
    struct Disk;

    // The file itself, shared by every stream opened on it.
    struct Contents {
        std::vector<uint8_t> data;
        std::vector<uint8_t> durable;
        bool locked = false;
        std::shared_ptr<Disk> disk = std::make_shared<Disk>();
    };

    // Images handed to the disk and not yet durable, one per file.
    struct Disk {
        std::mutex mutex;
        std::vector<std::pair<std::weak_ptr<Contents>, std::vector<uint8_t>>> handedOver;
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
    bool canWriteBack() const override { return true; }
    void writeBack() override;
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
