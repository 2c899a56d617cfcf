/*
 * Checks the stored format of a linked file byte by byte: a 28-byte header, then numbered blocks
 * that hold each chunk as a chain. A test stores chunks through the LinkedFile of a BlockFile and
 * then reads the raw bytes of the MemoryStream underneath, so offsets are worked out here and not
 * asked of the code under test. A change to the block layout therefore has to be made in these
 * offsets too.
 */
#include "StoreTestSupport.h"

#include "store/LinkedFile.h"
#include "store/LinkedFileException.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

using Treewright::LinkedFile;
using Treewright::LinkedFileException;
using Treewright::MemoryStream;

namespace {

// A block is 1 type byte, 8 bytes for the number of the next block and 1024 bytes of payload: 1 +
// 8 + 1024 = 1033. Block n starts at START + n * BLOCK, so block 2 starts at 28 + 2066 = 2094.
constexpr int BLOCK = 1033;
constexpr int64_t START = 28;

struct BlockFile {
    std::shared_ptr<MemoryStream> stream = std::make_shared<MemoryStream>();
    std::unique_ptr<LinkedFile> file = LinkedFile::InitializeLinkedFileInStream(stream, 1024);

    uint8_t type(int64_t block) const { return stream->bytes()[START + block * BLOCK]; }
    int64_t next(int64_t block) const
    {
        return Treewright::BufferFile::RetrieveLong(stream->bytes(), static_cast<int>(START + block * BLOCK + 1));
    }
    std::vector<int64_t> chain(int64_t head) const
    {
        std::vector<int64_t> blocks;
        for (int64_t b = head; b != -1; b = next(b))
            blocks.push_back(b);
        return blocks;
    }
};

// 7 is coprime to 256, so each full run of 256 bytes holds every byte value once and data shifted
// by a few bytes does not match. A shift by a multiple of 256 would go unnoticed.
std::vector<uint8_t> pattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

} // namespace

TEST(LinkedFileTest, NewFileIs28Bytes)
{
    BlockFile f;
    EXPECT_EQ(f.stream->bytes(), concat({ascii("kZmlf"), hex("00 00 04 00 00 FF FF FF FF FF FF FF FF"), ascii("kZmbf"),
                                         hex("00 09 04 00 00")}));
}

TEST(LinkedFileTest, ChunkSizesAndTheirBlocks)
{
    struct Case {
        size_t length;
        size_t blocks;
    };
    // The head block spends 4 payload bytes on the chunk length, so it holds 1020 data bytes and a
    // body block 1024. The lengths lie on both sides of these limits: 1020 fits one block and 1021
    // needs two, 3068 fills three and 3069 needs a fourth. An empty chunk still takes its head
    // block.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{1020, 1}, Case{1021, 2}, Case{3000, 3}, Case{1020 + 2048, 3},
                   Case{1020 + 2049, 4}}) {
        BlockFile f;
        std::vector<uint8_t> data = pattern(c.length);
        int64_t head = f.file->StoreNewChunk(data, 0, static_cast<int>(data.size()));
        std::vector<int64_t> chain = f.chain(head);
        EXPECT_EQ(chain.size(), c.blocks) << c.length;
        EXPECT_EQ(f.type(head), LinkedFile::HEAD);
        for (size_t i = 1; i < chain.size(); ++i)
            EXPECT_EQ(f.type(chain[i]), LinkedFile::BODY);
        EXPECT_EQ(f.stream->bytes().size(), 28u + c.blocks * BLOCK) << "every block written whole";
        EXPECT_EQ(Treewright::BufferFile::Retrieve(f.stream->bytes(), static_cast<int>(START + head * BLOCK + 9)),
                  static_cast<int>(c.length));
        EXPECT_EQ(f.file->GetChunk(head), data) << c.length;
    }
}

TEST(LinkedFileTest, ThreeThousandBytesSplitAs1020And1024And956)
{
    BlockFile f;
    std::vector<uint8_t> data = pattern(3000);
    int64_t head = f.file->StoreNewChunk(data, 0, 3000);
    std::vector<int64_t> chain = f.chain(head);
    ASSERT_EQ(chain.size(), 3u);
    const auto& bytes = f.stream->bytes();
    EXPECT_EQ(slice(bytes, START + chain[0] * BLOCK + 13, 1020), slice(data, 0, 1020));
    EXPECT_EQ(slice(bytes, START + chain[1] * BLOCK + 9, 1024), slice(data, 1020, 1024));
    EXPECT_EQ(slice(bytes, START + chain[2] * BLOCK + 9, 956), slice(data, 2044, 956));
    // The tail of the last block repeats the previous block's bytes there.
    EXPECT_EQ(slice(bytes, START + chain[2] * BLOCK + 9 + 956, 68), slice(data, 1020 + 956, 68));
}

TEST(LinkedFileTest, ChainsAtTheEndAndTheFreeListAsAStack)
{
    BlockFile f;
    std::vector<uint8_t> one = pattern(10);
    // These take blocks 0 to 4, so the 2500 bytes (1020 + 1024 + 456) go to new blocks 5, 6 and 7.
    for (int i = 0; i < 5; ++i)
        f.file->StoreNewChunk(one, 0, 10);
    std::vector<uint8_t> data = pattern(2500);
    int64_t head = f.file->StoreNewChunk(data, 0, 2500);
    EXPECT_EQ(f.chain(head), (std::vector<int64_t>{5, 6, 7}));

    f.file->Flush();
    std::vector<uint8_t> before = f.stream->bytes();
    // Freeing goes along the chain from its head and pushes each block, so 5 ends up at the bottom
    // and 7 on top. The next store pops 7.
    f.file->ReleaseBuffers(head);
    EXPECT_EQ(f.file->freeListHead(), 7);
    EXPECT_EQ(f.next(7), 6);
    EXPECT_EQ(f.next(6), 5);
    EXPECT_EQ(f.next(5), -1);
    for (int64_t block : {5, 6, 7}) {
        EXPECT_EQ(f.type(block), LinkedFile::FREE);
        EXPECT_EQ(slice(f.stream->bytes(), START + block * BLOCK + 9, 1024), slice(before, START + block * BLOCK + 9, 1024))
            << "payload of a freed block stays";
    }
    EXPECT_EQ(slice(f.stream->bytes(), 10, 8), hex("FF FF FF FF FF FF FF FF")) << "header unchanged until Flush";
    f.file->Flush();
    EXPECT_EQ(slice(f.stream->bytes(), 10, 8), hex("07 00 00 00 00 00 00 00"));
    EXPECT_EQ(f.file->StoreNewChunk(one, 0, 10), 7);
}

TEST(LinkedFileTest, Errors)
{
    BlockFile f;
    std::vector<uint8_t> data(2000, 0);
    int64_t head = f.file->StoreNewChunk(data, 0, 2000);
    EXPECT_EQ(messageOf<LinkedFileException>([&] { f.file->StoreNewChunk(data, -1, 3); }), "cannot store negative length chunk (-1,3)");
    EXPECT_EQ(messageOf<LinkedFileException>([&] { f.file->StoreNewChunk(data, 1990, 20); }), "array doesn't have this much data: 2010");
    EXPECT_EQ(messageOf<LinkedFileException>([&] { LinkedFile(f.stream, 19, 0); }), "buffer size too small 19");
    // Size 10 is below the 19 refused above, yet the message is about the position, so the
    // position is checked first.
    EXPECT_EQ(messageOf<LinkedFileException>([&] { LinkedFile(f.stream, 10, -2); }), "cannot seek negative -2");
    EXPECT_EQ(messageOf<LinkedFileException>([&] { f.file->GetChunk(f.chain(head)[1]); }), "first buffer not marked HEAD");
    EXPECT_EQ(messageOf<LinkedFileException>([&] { f.file->ReleaseBuffers(f.chain(head)[1]); }), "head buffer not marked HEAD");

    auto wrong = std::make_shared<MemoryStream>();
    wrong->mutableBytes() = std::vector<uint8_t>(28, 0);
    EXPECT_EQ(messageOf<LinkedFileException>([&] { LinkedFile::SetupFromExistingStream(wrong); }), "invalid header prefix");
}
