/*
 * Checks the file of numbered, equally sized buffers on which the tree's nodes are stored.
 * Initializing writes a 10-byte header at a given start position, and opening reads the buffer
 * size back from it. Buffers can be overwritten or appended, in part as well, and the number of
 * the next one follows from the stream's length. The tests also pin the byte order of stored
 * integers and the messages of refused calls.
 */
#include "StoreTestSupport.h"

#include "store/BufferFile.h"
#include "store/BufferFileException.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

using Treewright::BufferFile;
using Treewright::BufferFileException;
using Treewright::MemoryStream;

TEST(BufferFileTest, HeaderAtAStartPositionAndNoBuffers)
{
    auto stream = std::make_shared<MemoryStream>();
    // The start position leaves room for another header in front: 34 bytes before it plus 10 of
    // its own give 44.
    auto file = BufferFile::InitializeBufferFileInStream(stream, 100, 34);
    ASSERT_EQ(stream->bytes().size(), 44u);
    EXPECT_EQ(slice(stream->bytes(), 34, 10), concat({ascii("kZmbf"), hex("00 64 00 00 00")}));
    EXPECT_EQ(file->nextBufferNumber(), 0);
}

TEST(BufferFileTest, BuffersAppendButNeverSkip)
{
    auto stream = std::make_shared<MemoryStream>();
    auto file = BufferFile::InitializeBufferFileInStream(stream, 16, 0);
    std::vector<uint8_t> data(16, 0xAB);
    // With no buffers yet, number 0 is the next to append. Number 1 would leave a gap, so the call
    // fails and the file still has no buffers.
    EXPECT_EQ(messageOf<BufferFileException>([&] { file->setBuffer(1, data, 0, 16); }), "cannot skip buffer numbers from 0 to 1");
    file->setBuffer(0, data, 0, 16);
    EXPECT_EQ(file->nextBufferNumber(), 1);

    std::vector<uint8_t> nine(9, 0x11);
    // Writing 9 bytes into an existing buffer of 16 replaces just those; the other 7 keep their
    // old content and the buffer count stays the same.
    file->setBuffer(0, nine, 0, 9);
    EXPECT_EQ(file->nextBufferNumber(), 1);
    std::vector<uint8_t> back(16, 0);
    file->getBuffer(0, back, 0, 16);
    EXPECT_EQ(back, concat({std::vector<uint8_t>(9, 0x11), std::vector<uint8_t>(7, 0xAB)}));
}

TEST(BufferFileTest, AShortLastBufferCountsAndReadsWhatIsThere)
{
    auto stream = std::make_shared<MemoryStream>();
    auto file = BufferFile::InitializeBufferFileInStream(stream, 16, 0);
    std::vector<uint8_t> nine(9, 0x22);
    file->setBuffer(0, nine, 0, 9);
    // The file is not padded to a full buffer: 10 bytes of header and 9 of data make 19. The
    // partial buffer still counts as one.
    EXPECT_EQ(stream->bytes().size(), 19u);
    EXPECT_EQ(file->nextBufferNumber(), 1);
    // The fill value shows which bytes the read touches. The 7 bytes past the end of the stream
    // stay 0x77, so a caller that reuses an array finds its old content there.
    std::vector<uint8_t> target(16, 0x77);
    file->getBuffer(0, target, 0, 16);
    EXPECT_EQ(target, concat({std::vector<uint8_t>(9, 0x22), std::vector<uint8_t>(7, 0x77)}));
}

TEST(BufferFileTest, IntegerEncodingIsLittleEndianTwosComplement)
{
    std::vector<uint8_t> bytes(12, 0);
    // 1033 is 4 * 256 + 9, so the low byte 09 is stored first and 04 second.
    BufferFile::Store(int32_t{1033}, bytes, 6);
    EXPECT_EQ(slice(bytes, 6, 4), hex("09 04 00 00"));
    EXPECT_EQ(BufferFile::RetrieveShort(hex("FF FF"), 0), -1);
    BufferFile::Store(int64_t{-1}, bytes, 0);
    EXPECT_EQ(slice(bytes, 0, 8), hex("FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(BufferFile::RetrieveLong(bytes, 0), -1);
    // An access may end exactly at the end of the array: 4 + 8 = 12. The two calls after it would
    // end at 13, as 5 + 8 and 9 + 4, and must fail without growing the array.
    BufferFile::Store(int64_t{0x0102030405060708}, bytes, 4);
    EXPECT_EQ(BufferFile::RetrieveLong(bytes, 4), 0x0102030405060708);
    EXPECT_EQ(messageOf<BufferFileException>([&] { BufferFile::Store(int64_t{1}, bytes, 5); }), "can't access beyond end of array");
    EXPECT_EQ(messageOf<BufferFileException>([&] { BufferFile::Retrieve(bytes, 9); }), "can't access beyond end of array");
}

TEST(BufferFileTest, Errors)
{
    auto stream = std::make_shared<MemoryStream>();
    auto file = BufferFile::InitializeBufferFileInStream(stream, 16, 0);
    std::vector<uint8_t> big(32, 0);
    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // The smallest size accepted is 16, and the size is checked before the start position: with
    // both wrong, the message is about the size. Reading buffer 0 fails because the file has no
    // buffers yet.
    std::vector<Case> cases = {
        {[&] { BufferFile(stream, 15, 0); }, "buffer size too small 15"},
        {[&] { BufferFile(stream, 8, -1); }, "buffer size too small 8"},
        {[&] { BufferFile(stream, 16, -3); }, "can't start at negative position -3"},
        {[&] { file->getBuffer(0, big, 0, 16); }, "last buffer is 0 not 0"},
        {[&] { file->getBuffer(-1, big, 0, 16); }, "buffer number cannot be negative"},
        {[&] { file->setBuffer(0, big, 0, 17); }, "buffer size too small for assignment 16 need 17"},
        {[&] { file->setBuffer(-1, big, 0, 16); }, "buffer number cannot be negative"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<BufferFileException>(c.action), c.message);
    // Buffer 0 has to exist first; otherwise the read below would fail for the missing buffer and
    // not for its length.
    file->setBuffer(0, big, 0, 16);
    EXPECT_EQ(messageOf<BufferFileException>([&] { file->getBuffer(0, big, 0, 17); }), "buffer size too small for retrieval 16 need 17");
}

TEST(BufferFileTest, OpeningReadsTheStoredSize)
{
    auto stream = std::make_shared<MemoryStream>();
    BufferFile::InitializeBufferFileInStream(stream, 40, 0);
    // The caller passes no size, so the 40 must come from the header.
    EXPECT_EQ(BufferFile::SetupFromExistingStream(stream, 0)->buffersize(), 40);

    auto small = std::make_shared<MemoryStream>();
    // The header is written by hand because initializing refuses a size of 8. Opening applies the
    // same minimum to a stored size.
    small->mutableBytes() = concat({ascii("kZmbf"), hex("00 08 00 00 00")});
    EXPECT_EQ(messageOf<BufferFileException>([&] { BufferFile::SetupFromExistingStream(small, 0); }), "buffer size too small 8");

    auto wrong = std::make_shared<MemoryStream>();
    wrong->mutableBytes() = concat({ascii("kZmbX"), hex("00 40 00 00 00")});
    EXPECT_EQ(messageOf<BufferFileException>([&] { BufferFile::SetupFromExistingStream(wrong, 0); }), "invalid header prefix");
}
