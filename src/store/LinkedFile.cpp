/*
 * Stores byte chunks as chains of fixed-size blocks in a BufferFile and keeps freed blocks on a
 * stack linked through the same next numbers. Storing takes blocks from that stack or from the end
 * of the file; releasing pushes a chain's blocks back. The head of the stack changes in memory
 * first and reaches the stream when Flush finds the header dirty, so a session has to end with
 * Flush or Shutdown. Objects come from the two static functions, because the constructor does not
 * set up the inner buffer file.
 */
#include "store/LinkedFile.h"

#include "store/FreeListCheck.h"
#include "store/LinkedFileException.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <string>

namespace Treewright {

// The header takes 5 prefix bytes plus 13: one for the version, 4 for the buffer size and 8 for
// the free list head.
LinkedFile::LinkedFile(std::shared_ptr<Stream> fromfile, int buffersize, int64_t seekStart)
    : fromfile(std::move(fromfile)), buffersize(buffersize), headersize(static_cast<int>(HEADERPREFIX.size()) + 13),
      seekStart(seekStart)
{
    sanityCheck();
}

std::unique_ptr<LinkedFile> LinkedFile::InitializeLinkedFileInStream(std::shared_ptr<Stream> fromfile, int buffersize,
                                                                     int64_t StartSeek)
{
    auto result = std::make_unique<LinkedFile>(fromfile, buffersize, StartSeek);
    result->setHeader();
    // The inner buffer file begins right behind this header, and its buffers are larger than
    // buffersize by the type byte and next number that precede each payload.
    result->buffers = BufferFile::InitializeBufferFileInStream(fromfile, buffersize + BUFFEROVERHEAD,
                                                               StartSeek + result->headersize);
    return result;
}

std::unique_ptr<LinkedFile> LinkedFile::SetupFromExistingStream(std::shared_ptr<Stream> fromfile, int64_t StartSeek)
{
    auto result = std::make_unique<LinkedFile>(fromfile, 100, StartSeek);
    result->readHeader();
    result->buffers = BufferFile::SetupFromExistingStream(fromfile, StartSeek + result->headersize);
    // Both headers store a size, and blocks are positioned by the inner one but filled by the
    // outer one, so a difference would misplace or cut payloads.
    if (result->buffers->buffersize() != result->buffersize + BUFFEROVERHEAD)
        throw LinkedFileException("inner and outer buffer sizes should match");
    return result;
}

void LinkedFile::sanityCheck() const
{
    if (seekStart < 0)
        throw LinkedFileException("cannot seek negative " + std::to_string(seekStart));
    if (buffersize < MINBUFFERSIZE)
        throw LinkedFileException("buffer size too small " + std::to_string(buffersize));
    // Leaves room for the overhead, so that buffersize + BUFFEROVERHEAD stays within what the
    // buffer layer accepts.
    if (buffersize > BufferFile::MAXBUFFERSIZE - BUFFEROVERHEAD)
        throw LinkedFileException("buffer size too large " + std::to_string(buffersize));
}

std::vector<uint8_t> LinkedFile::makeHeader() const
{
    std::vector<uint8_t> header(headersize, 0);
    std::copy(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin());
    header[HEADERPREFIX.size()] = VERSION;
    BufferFile::Store(static_cast<int32_t>(buffersize), header, HEADERPREFIX.size() + 1);
    BufferFile::Store(FreeListHead, header, HEADERPREFIX.size() + 5);
    return header;
}

void LinkedFile::setHeader()
{
    std::vector<uint8_t> header = makeHeader();
    fromfile->write(seekStart, header.data(), header.size());
    // Cleared only after the write has returned; if it throws, the next Flush tries again.
    headerDirty = false;
}

void LinkedFile::readHeader()
{
    std::vector<uint8_t> header(headersize, 0);
    fromfile->read(seekStart, header.data(), header.size());
    if (!std::equal(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin()))
        throw LinkedFileException("invalid header prefix");
    buffersize = BufferFile::Retrieve(header, HEADERPREFIX.size() + 1);
    FreeListHead = BufferFile::RetrieveLong(header, HEADERPREFIX.size() + 5);
    sanityCheck();
    headerDirty = false;
}

// Reads just the front of the block. The number is passed by value, so a caller such as ChainOf
// may use one variable for it and for the next number.
void LinkedFile::readBlockHeader(int64_t bufferNumber, uint8_t& type, int64_t& nextBufferNumber)
{
    std::vector<uint8_t> head(BUFFEROVERHEAD, 0);
    buffers->getBuffer(bufferNumber, head, 0, BUFFEROVERHEAD);
    type = head[0];
    nextBufferNumber = BufferFile::RetrieveLong(head, 1);
}

void LinkedFile::SetBuffer(int64_t buffernumber, uint8_t type, const std::vector<uint8_t>* thebuffer, int start,
                           int length, int64_t NextBufferNumber)
{
    if (length > buffersize)
        throw LinkedFileException("buffer size too small " + std::to_string(buffersize) + "<" + std::to_string(length));
    std::vector<uint8_t> block(length + BUFFEROVERHEAD, 0);
    block[0] = type;
    BufferFile::Store(NextBufferNumber, block, 1);
    // With a null buffer and length 0, as for freed blocks, only the type and next number are
    // written and the old payload stays in place.
    if (thebuffer)
        std::copy(thebuffer->begin() + start, thebuffer->begin() + start + length, block.begin() + BUFFEROVERHEAD);
    buffers->setBuffer(buffernumber, block, 0, static_cast<int>(block.size()));
}

int64_t LinkedFile::AllocateBuffer()
{
    if (FreeListHead == NULLBUFFERPOINTER) {
        int64_t number = buffers->nextBufferNumber();
        // A block handed out but not yet written does not count in the file's length. With 7
        // blocks stored, the first call gives 7; if 7 is still unwritten, the next call sees 7
        // again and gives 8. This covers one outstanding block, which is what StoreNewChunk needs,
        // as it writes each block before taking the one after the next.
        if (number == RecentNewBufferNumber)
            ++number;
        RecentNewBufferNumber = number;
        if (growthBlocks > 1) {
            growFreeList(number);
            // growFreeList has written the file past this number, so the length now accounts for
            // it.
            RecentNewBufferNumber = NULLBUFFERPOINTER;
        }
        return number;
    }
    int64_t number = FreeListHead;
    uint8_t type = 0;
    int64_t next = NULLBUFFERPOINTER;
    readBlockHeader(number, type, next);
    // Checked before the list head moves, so that a block in use is not handed out a second time
    // and the list stays as it was when this throws.
    if (type != FREE)
        throw LinkedFileException("free head buffer not marked free");
    FreeListHead = next;
    headerDirty = true;
    RecentNewBufferNumber = NULLBUFFERPOINTER;
    return number;
}

void LinkedFile::growFreeList(int64_t taken)
{
    // One write from the end of the file: zeros up to and with the block
    // just handed out (its chunk comes next), then growthBlocks - 1 free
    // blocks, each naming the next.
    int64_t start = buffers->nextBufferNumber();
    // With 7 blocks stored, taken 7 and growthBlocks 4, end is 11: block 7 is zeroed, and 8 -> 9
    // -> 10 become the free list, with 10 ending it. When taken is one past start, the block
    // before it is zeroed too.
    int64_t end = taken + growthBlocks;
    size_t blocksize = static_cast<size_t>(buffersize + BUFFEROVERHEAD);
    std::vector<uint8_t> area(static_cast<size_t>(end - start) * blocksize, 0);
    for (int64_t block = taken + 1; block < end; ++block) {
        size_t at = static_cast<size_t>(block - start) * blocksize;
        area[at] = FREE;
        BufferFile::Store(block + 1 < end ? block + 1 : NULLBUFFERPOINTER, area, static_cast<int>(at + 1));
    }
    buffers->setArea(start, area);
    // Set after the write, so a failed write leaves the list without blocks that are not in the
    // file.
    FreeListHead = taken + 1;
    headerDirty = true;
}

// The block is written with the old head as its next number before the head moves to it, so a
// failed write leaves the list in memory unchanged.
void LinkedFile::DeallocateBuffer(int64_t buffernumber)
{
    SetBuffer(buffernumber, FREE, nullptr, 0, 0, FreeListHead);
    FreeListHead = buffernumber;
    headerDirty = true;
}

// The first block gives 4 bytes of its payload to the chunk's length, the others are all data:
// with buffersize 100, 250 bytes split into 96, 100 and 54. An empty chunk still takes one head
// block. Returns the number of the head block, by which the chunk is later read or released.
int64_t LinkedFile::StoreNewChunk(const std::vector<uint8_t>& fromArray, int startingAt, int length)
{
    if (startingAt < 0 || length < 0)
        throw LinkedFileException("cannot store negative length chunk (" + std::to_string(startingAt) + "," +
                                  std::to_string(length) + ")");
    int64_t end = static_cast<int64_t>(startingAt) + length;
    if (static_cast<int64_t>(fromArray.size()) < end)
        throw LinkedFileException("array doesn't have this much data: " + std::to_string(end));
    // Set before anything is written, so that blocks from a store that fails midway are covered by
    // the next sync too.
    chunksSinceSync = true;
    int64_t freeHeadBefore = FreeListHead;
    bool headerDirtyBefore = headerDirty;
    bool wroteBlock = false;
    try {
        int64_t head = AllocateBuffer();
        std::vector<uint8_t> work(buffersize, 0);
        BufferFile::Store(static_cast<int32_t>(length), work, 0);
        int first = std::min(length, buffersize - BufferFile::INTSTORAGE);
        std::copy(fromArray.begin() + startingAt, fromArray.begin() + startingAt + first,
                  work.begin() + BufferFile::INTSTORAGE);
        int done = first;
        int64_t current = head;
        uint8_t type = HEAD;
        while (done < length) {
            // The next block is taken before the current one is written, because the current one
            // has to name it.
            int64_t next = AllocateBuffer();
            SetBuffer(current, type, &work, 0, buffersize, next);
            wroteBlock = true;
            type = BODY;
            int count = std::min(buffersize, length - done);
            std::copy(fromArray.begin() + startingAt + done, fromArray.begin() + startingAt + done + count,
                      work.begin());
            done += count;
            current = next;
        }
        SetBuffer(current, type, &work, 0, buffersize, NULLBUFFERPOINTER);
        return head;
    } catch (...) {
        // Numbers handed out but never written are not taken; blocks taken
        // from the free list go back to it when none of them was written.
        RecentNewBufferNumber = NULLBUFFERPOINTER;
        // Once a block has been written it is no longer marked free, and going back to the old
        // head would make AllocateBuffer meet it and throw.
        if (!wroteBlock) {
            FreeListHead = freeHeadBefore;
            headerDirty = headerDirtyBefore;
        }
        throw;
    }
}

// A read past the end of the stream leaves the array's old bytes in place, so without this test
// GetChunk could take bytes of the previous block for data.
void LinkedFile::checkWhole(int64_t block, const char* role)
{
    if (block < 0 || block >= buffers->nextBufferNumber())
        throw LinkedFileException(std::string(role) + " block " + std::to_string(block) + " lies outside the block file");
    if (!buffers->isWhole(block))
        throw LinkedFileException(std::string(role) + " block " + std::to_string(block) + " is cut short");
}

// Matches the split in StoreNewChunk. With buffersize 100, lengths 0 to 96 need 1 block, 97 needs
// 1 + (1 + 99) / 100 = 2, and 250 needs 1 + (154 + 99) / 100 = 3.
int64_t LinkedFile::blocksFor(int64_t length) const
{
    int64_t first = buffersize - BufferFile::INTSTORAGE;
    if (length <= first)
        return 1;
    return 1 + (length - first + buffersize - 1) / buffersize;
}

int32_t LinkedFile::chunkLength(const std::vector<uint8_t>& head)
{
    int32_t length = BufferFile::Retrieve(head, BUFFEROVERHEAD);
    if (length < 0)
        throw LinkedFileException("negative length block? must be garbage: " + std::to_string(length));
    if (head[0] != HEAD)
        throw LinkedFileException("first buffer not marked HEAD");
    // Bounds a damaged length before GetChunk reserves memory for it.
    if (length > buffers->nextBufferNumber() * buffersize)
        throw LinkedFileException("chunk length larger than the file can hold: " + std::to_string(length));
    return length;
}

// The stored length, not the end of the chain, stops the loop. Each round adds data, so even a
// chain that loops back comes to an end.
std::vector<uint8_t> LinkedFile::GetChunk(int64_t HeadBufferNumber)
{
    checkWhole(HeadBufferNumber, "head");
    std::vector<uint8_t> block(buffersize + BUFFEROVERHEAD, 0);
    buffers->getBuffer(HeadBufferNumber, block, 0, static_cast<int>(block.size()));
    int64_t next = BufferFile::RetrieveLong(block, 1);
    int32_t length = chunkLength(block);
    int first = std::min<int>(length, buffersize - BufferFile::INTSTORAGE);
    // Stays valid through the loop, since block is refilled in place and not resized.
    auto payload = block.begin() + BUFFEROVERHEAD;
    std::vector<uint8_t> result(payload + BufferFile::INTSTORAGE, payload + BufferFile::INTSTORAGE + first);
    result.reserve(length);
    while (static_cast<int>(result.size()) < length) {
        if (next == NULLBUFFERPOINTER)
            throw LinkedFileException("chunk chain ends before its length " + std::to_string(length));
        checkWhole(next, "body");
        buffers->getBuffer(next, block, 0, static_cast<int>(block.size()));
        if (block[0] != BODY)
            throw LinkedFileException("body buffer not marked BODY");
        next = BufferFile::RetrieveLong(block, 1);
        int count = std::min<int>(buffersize, length - static_cast<int>(result.size()));
        result.insert(result.end(), payload, payload + count);
    }
    return result;
}

// Reads block headers only, not the data. The count derived from the length limits the walk, so a
// looping chain cannot keep it going.
std::vector<int64_t> LinkedFile::ChainOf(int64_t HeadBufferNumber)
{
    checkWhole(HeadBufferNumber, "head");
    std::vector<uint8_t> head(BUFFEROVERHEAD + BufferFile::INTSTORAGE, 0);
    buffers->getBuffer(HeadBufferNumber, head, 0, static_cast<int>(head.size()));
    int32_t length = chunkLength(head);
    int64_t count = blocksFor(length);
    std::vector<int64_t> chain{HeadBufferNumber};
    int64_t next = BufferFile::RetrieveLong(head, 1);
    while (static_cast<int64_t>(chain.size()) < count) {
        if (next == NULLBUFFERPOINTER)
            throw LinkedFileException("chunk chain ends before its length " + std::to_string(length));
        checkWhole(next, "body");
        chain.push_back(next);
        uint8_t type = 0;
        readBlockHeader(next, type, next);
        if (type != BODY)
            throw LinkedFileException("body buffer not marked BODY");
    }
    // Stricter than GetChunk: the last block the length calls for must also be the last one
    // linked.
    if (next != NULLBUFFERPOINTER)
        throw LinkedFileException("chunk chain runs on past its length " + std::to_string(length));
    return chain;
}

void LinkedFile::ReleaseBuffers(int64_t HeadBufferNumber)
{
    int64_t current = HeadBufferNumber;
    bool isHead = true;
    while (current != NULLBUFFERPOINTER) {
        uint8_t type = 0;
        int64_t next = NULLBUFFERPOINTER;
        // The next number must be read before DeallocateBuffer overwrites it with the free list
        // link. Releasing 4 -> 9 leaves 9 -> 4 at the top of the free list. A chain that loops
        // back meets a block now marked FREE and throws.
        readBlockHeader(current, type, next);
        if (isHead && type != HEAD)
            throw LinkedFileException("head buffer not marked HEAD");
        if (!isHead && type != BODY)
            throw LinkedFileException("body buffer not marked BODY");
        DeallocateBuffer(current);
        isHead = false;
        current = next;
    }
}

void LinkedFile::Flush()
{
    if (headerDirty)
        setHeader();
    fromfile->flush();
}

void LinkedFile::SyncNewChunks()
{
    if (!chunksSinceSync)
        return;
    fromfile->sync();
    // Both fields change only after sync has returned, so a failed sync is tried again on the next
    // call. The block count recorded here is what CanWriteBackNewChunks compares against.
    chunksSinceSync = false;
    syncedBlocks = buffers->nextBufferNumber();
}

// Holds only while the file has not grown since the last full sync. If that sync saw 40 blocks,
// chunks stored in reused blocks keep the answer true, and a 41st block makes it false until
// SyncNewChunks runs again.
bool LinkedFile::CanWriteBackNewChunks()
{
    return fromfile->canWriteBack() && syncedBlocks >= 0 && buffers->nextBufferNumber() <= syncedBlocks;
}

// Leaves syncedBlocks alone; SyncNewChunks is what moves that mark.
void LinkedFile::WriteBackNewChunks()
{
    fromfile->writeBack();
    chunksSinceSync = false;
}

void LinkedFile::Shutdown()
{
    Flush();
    fromfile->close();
}

// The walk checks the range before it calls readFree, so the block header read here gets an
// existing number.
std::optional<FreeListCheck::Cut> LinkedFile::FindFreeListCut()
{
    auto readFree = [&](int64_t block, int64_t& next) {
        uint8_t type = 0;
        readBlockHeader(block, type, next);
        return type == FREE;
    };
    return FreeListCheck::find(FreeListHead, buffers->nextBufferNumber(), readFree);
}

void LinkedFile::CutFreeList(const FreeListCheck::Cut& cut)
{
    if (cut.previous == NULLBUFFERPOINTER) {
        FreeListHead = NULLBUFFERPOINTER;
        setHeader();
    } else {
        // The head is still good, so only the last good block changes: for 3 -> 5 -> 9 with 9 bad,
        // block 5 is rewritten to end the list, leaving 3 -> 5.
        SetBuffer(cut.previous, FREE, nullptr, 0, 0, NULLBUFFERPOINTER);
    }
    fromfile->flush();
    engine::Log::warning("block file: free list cut at block " + std::to_string(cut.bad) +
                         ", which is not a free block");
}

// The blocks must be distinct and not yet on the free list, as pushing one twice would link the
// list into a loop. For 4, 9 and 6 the pushes run 9, 6, 4, and the list starts 4 -> 6 -> 9.
void LinkedFile::ReclaimBlocks(const std::vector<int64_t>& unused)
{
    if (unused.empty())
        return;
    // Highest first, so the lowest block is reused first.
    std::vector<int64_t> blocks(unused);
    std::sort(blocks.rbegin(), blocks.rend());
    for (int64_t block : blocks)
        DeallocateBuffer(block);
    Flush();
    engine::Log::warning("block file: " + std::to_string(blocks.size()) +
                         " blocks that nothing used went back to the free list");
}

} // namespace Treewright
