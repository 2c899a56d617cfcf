#pragma once

#include <cstddef>
#include <cstdint>

namespace Treewright {

// A seekable byte stream: the file layer under the store. Positions are
// absolute. Every failure throws IOException.
class Stream {
public:
    virtual ~Stream() = default;

    // Reads up to `length` bytes at `position` into `data`; returns how many
    // were there (fewer at the end of the stream, 0 past it).
    virtual size_t read(int64_t position, uint8_t* data, size_t length) = 0;
    // Writes `length` bytes at `position`, growing the stream as needed
    // (a gap reads as zeros).
    virtual void write(int64_t position, const uint8_t* data, size_t length) = 0;
    virtual int64_t length() = 0;
    // Hands buffered writes to the operating system.
    virtual void flush() = 0;
    // Makes every write so far durable (survives a power loss).
    virtual void sync() = 0;
    // Whether writeBack is cheaper than sync here: true where the platform
    // guarantees that writes handed to the disk become durable with the next
    // sync of any file on the same disk, as long as they change no file size.
    virtual bool canWriteBack() const { return false; }
    // Hands every write so far to the disk without making it durable; a sync
    // of another stream on the same disk then makes it durable. Only for
    // writes that changed no file size since this stream's last sync. Where
    // canWriteBack is false this is sync.
    virtual void writeBack() { sync(); }
    // Releases the file (and its lock). Later calls throw.
    virtual void close() = 0;
};

} // namespace Treewright
