#pragma once

#include "store/BufferFile.h"
#include "store/FreeListCheck.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Treewright {

// Byte arrays of any length (chunks) kept as chains of fixed-size blocks in
// a stream, with a free list of released blocks (layout: docs/store-format.md,
// "Block file"). Owns the stream and closes it in Shutdown. Every failure
// throws LinkedFileException; block-area and stream errors pass through.
class LinkedFile {
public:
    static constexpr int64_t NULLBUFFERPOINTER = -1;
    static constexpr std::array<uint8_t, 5> HEADERPREFIX = {'k', 'Z', 'm', 'l', 'f'};
    static constexpr uint8_t VERSION = 0;
    static constexpr int MINBUFFERSIZE = 20;
    static constexpr int BUFFEROVERHEAD = 9;
    static constexpr uint8_t FREE = 0;
    static constexpr uint8_t HEAD = 1;
    static constexpr uint8_t BODY = 2;

    // Sets the fields and checks them; the free list starts empty.
    LinkedFile(std::shared_ptr<Stream> fromfile, int buffersize, int64_t seekStart);

    // A new file at `StartSeek`: its header, then the block area behind it.
    static std::unique_ptr<LinkedFile> InitializeLinkedFileInStream(std::shared_ptr<Stream> fromfile, int buffersize,
                                                                    int64_t StartSeek = 0);
    // The file whose header lies at `StartSeek`.
    static std::unique_ptr<LinkedFile> SetupFromExistingStream(std::shared_ptr<Stream> fromfile, int64_t StartSeek = 0);

    // Stores length bytes of fromArray from startingAt; returns the head block.
    int64_t StoreNewChunk(const std::vector<uint8_t>& fromArray, int startingAt, int length);
    // The bytes of the chunk whose head block is HeadBufferNumber. A damaged
    // chain (bad types, a length the file cannot hold, an early end) throws.
    std::vector<uint8_t> GetChunk(int64_t HeadBufferNumber);
    // The blocks of the chunk whose head block is HeadBufferNumber, in chain
    // order, from their headers alone. A chain the file cannot hold throws:
    // a block outside the file or cut short, a wrong type, a length that
    // does not match the number of blocks.
    std::vector<int64_t> ChainOf(int64_t HeadBufferNumber);
    // Puts every block of the chunk on the free list, in chain order.
    void ReleaseBuffers(int64_t HeadBufferNumber);
    // Writes the header when the free-list head changed, then flushes.
    void Flush();
    // Makes the chunks stored since the last call durable; does nothing
    // when none was stored (released blocks and the free-list head need no
    // sync: a stale head is cut on opening).
    void SyncNewChunks();
    // Whether a chunk was stored since the last SyncNewChunks.
    bool HasUnsyncedChunks() const { return chunksSinceSync; }
    // Whether the new chunks may be handed to the disk alone (WriteBackNewChunks):
    // the stream allows it and the file did not grow since this object's last
    // sync (the first sync after opening is always a whole one).
    bool CanWriteBackNewChunks();
    // Hands the new chunks to the disk; a sync of another file on the same
    // disk must follow before the commit point.
    void WriteBackNewChunks();
    // Flushes and closes the stream.
    void Shutdown();

    // Where the free list stops being sound: its first entry that is out of
    // range, repeated or not marked free. Reads only.
    std::optional<FreeListCheck::Cut> FindFreeListCut();
    // Ends the free list before `cut.bad` in the file, and logs a warning.
    void CutFreeList(const FreeListCheck::Cut& cut);
    // Puts blocks that nothing uses (a crash left them behind) on the free
    // list and writes the header; logs a warning when there were any.
    void ReclaimBlocks(const std::vector<int64_t>& unused);

    // When the free list is empty and a block must be added at the end, add
    // this many at once and keep the rest on the free list: the file then
    // grows (and a sync must record its size) once per so many blocks. 1
    // (the default) adds one at a time.
    void SetGrowthBlocks(int blocks) { growthBlocks = blocks < 1 ? 1 : blocks; }

    int64_t freeListHead() const { return FreeListHead; }
    int payloadSize() const { return buffersize; }
    int64_t blockCount() { return buffers->nextBufferNumber(); }
    // Type and next number of one block (checks and tests).
    void readBlockHeader(int64_t bufferNumber, uint8_t& type, int64_t& nextBufferNumber);
    // How many blocks a chunk of `length` bytes takes.
    int64_t blocksFor(int64_t length) const;

private:
    void SetBuffer(int64_t buffernumber, uint8_t type, const std::vector<uint8_t>* thebuffer, int start, int length,
                   int64_t NextBufferNumber);
    int64_t AllocateBuffer();
    // Extends the file past `taken` (a new block number just handed out) by
    // growthBlocks - 1 free blocks, which become the free list (empty until
    // now).
    void growFreeList(int64_t taken);
    void DeallocateBuffer(int64_t buffernumber);
    std::vector<uint8_t> makeHeader() const;
    void setHeader();
    void readHeader();
    void sanityCheck() const;
    // The length in a head block's first bytes, checked against its type and
    // the file's size.
    int32_t chunkLength(const std::vector<uint8_t>& head);
    // Throws unless `block` is a whole block of the file.
    void checkWhole(int64_t block, const char* role);

    std::shared_ptr<Stream> fromfile;
    std::unique_ptr<BufferFile> buffers;
    int buffersize;
    int headersize;
    int64_t seekStart;
    int64_t FreeListHead = NULLBUFFERPOINTER;
    int64_t RecentNewBufferNumber = NULLBUFFERPOINTER;
    bool headerDirty = true;
    bool chunksSinceSync = false;
    int growthBlocks = 1;
    // The block count at the last whole sync; -1 before the first.
    int64_t syncedBlocks = -1;
};

} // namespace Treewright
