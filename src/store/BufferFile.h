#pragma once

#include "store/Stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Treewright {

// A region of a stream made of a 10-byte header and numbered buffers of one
// fixed size (layout: docs/store-format.md, "Buffer file"). Shares the stream
// with its owner, who flushes and closes it. Also owns the little-endian
// integer encoding of the whole store. Every failure throws
// BufferFileException; stream errors pass through.
class BufferFile {
public:
    static constexpr std::array<uint8_t, 5> HEADERPREFIX = {'k', 'Z', 'm', 'b', 'f'};
    static constexpr uint8_t VERSION = 0;
    static constexpr int INTSTORAGE = 4;
    static constexpr int LONGSTORAGE = 8;
    static constexpr int SHORTSTORAGE = 2;
    static constexpr int MINBUFFERSIZE = 16;
    // Larger buffers are taken for a damaged header.
    static constexpr int MAXBUFFERSIZE = 1 << 24;

    // Sets the fields and checks them.
    BufferFile(std::shared_ptr<Stream> fromfile, int buffersize, int64_t seekStart);

    // A new region at `StartSeek`: writes its header.
    static std::unique_ptr<BufferFile> InitializeBufferFileInStream(std::shared_ptr<Stream> fromfile, int buffersize,
                                                                    int64_t StartSeek);
    // The region whose header lies at `StartSeek`.
    static std::unique_ptr<BufferFile> SetupFromExistingStream(std::shared_ptr<Stream> fromfile, int64_t StartSeek);

    // Reads the first `length` bytes of buffer `buffernumber` into toArray at
    // `startingAt`. Past the end of the stream the array keeps its bytes.
    void getBuffer(int64_t buffernumber, std::vector<uint8_t>& toArray, int startingAt, int length);
    // Writes `length` bytes of fromArray from `startingAt` to the start of
    // buffer `buffernumber`, an existing one or the next after the last.
    void setBuffer(int64_t buffernumber, const std::vector<uint8_t>& fromArray, int startingAt, int length);
    // Writes whole buffers from `first` on, one after another, in one write:
    // `area` holds a whole number of buffers; `first` is at most the next
    // number after the last.
    void setArea(int64_t first, const std::vector<uint8_t>& area);
    // The number of buffers (a partly written last buffer counts).
    int64_t nextBufferNumber();
    void Flush();
    // True when the stream holds all bytes of an existing buffer.
    bool isWhole(int64_t buffernumber);

    int buffersize() const { return buffersize_; }

    static void Store(int16_t value, std::vector<uint8_t>& ToArray, int atIndex);
    static void Store(int32_t value, std::vector<uint8_t>& ToArray, int atIndex);
    static void Store(int64_t value, std::vector<uint8_t>& ToArray, int atIndex);
    static int32_t Retrieve(const std::vector<uint8_t>& ToArray, int atIndex);
    static int64_t RetrieveLong(const std::vector<uint8_t>& ToArray, int atIndex);
    static int16_t RetrieveShort(const std::vector<uint8_t>& ToArray, int atIndex);

private:
    void sanityCheck() const;
    int64_t bufferSeek(int64_t bufferNumber) const;
    std::vector<uint8_t> makeHeader() const;
    void setHeader();
    void readHeader();

    std::shared_ptr<Stream> fromfile;
    int headersize;
    int buffersize_;
    int64_t seekStart;
};

} // namespace Treewright
