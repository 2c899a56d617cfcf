/*
 * Turns buffer numbers into byte positions in a shared stream and moves bytes between those
 * positions and vectors, checking number, length and array range before a transfer starts. A
 * region is opened by writing a fresh header or by reading one back, and the buffer size fixed
 * there drives the later arithmetic. The number of buffers is not stored but worked out from the
 * stream's length on each call, so appending is just writing to the next number. The integer
 * helpers give stored numbers one byte order on every platform.
 */
#include "store/BufferFile.h"

#include "store/BufferFileException.h"

#include <algorithm>
#include <string>

namespace Treewright {
namespace {

// The sum is made in size_t, so large int arguments do not overflow it. A range that ends exactly
// at the array's size passes, and so does an empty one there.
void checkRange(const std::vector<uint8_t>& array, int atIndex, int width)
{
    if (atIndex < 0 || static_cast<size_t>(atIndex) + static_cast<size_t>(width) > array.size())
        throw BufferFileException("can't access beyond end of array");
}

template <typename T>
void storeLittleEndian(T value, std::vector<uint8_t>& array, int atIndex)
{
    checkRange(array, atIndex, sizeof(T));
    // Shifting the unsigned form keeps negative values well defined: as int16_t, -2 becomes 0xFFFE
    // and is stored as FE FF, and 258 is stored as 02 01.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        array[atIndex + i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T retrieveLittleEndian(const std::vector<uint8_t>& array, int atIndex)
{
    checkRange(array, atIndex, sizeof(T));
    std::make_unsigned_t<T> bits = 0;
    // The inner cast widens the byte before the shift, since an int cannot be shifted by the 32 or
    // more bits an int64_t needs; the outer one narrows the promoted result for int16_t.
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(array[atIndex + i]) << (8 * i));
    return static_cast<T>(bits);
}

} // namespace

BufferFile::BufferFile(std::shared_ptr<Stream> fromfile, int buffersize, int64_t seekStart)
    : fromfile(std::move(fromfile)), headersize(static_cast<int>(HEADERPREFIX.size()) + 5), buffersize_(buffersize),
      seekStart(seekStart)
{
    sanityCheck();
}

std::unique_ptr<BufferFile> BufferFile::InitializeBufferFileInStream(std::shared_ptr<Stream> fromfile, int buffersize,
                                                                     int64_t StartSeek)
{
    auto result = std::make_unique<BufferFile>(std::move(fromfile), buffersize, StartSeek);
    result->setHeader();
    return result;
}

std::unique_ptr<BufferFile> BufferFile::SetupFromExistingStream(std::shared_ptr<Stream> fromfile, int64_t StartSeek)
{
    // The size 100 only satisfies the constructor's check; readHeader replaces it with the stored
    // size before the caller gets the object.
    auto result = std::make_unique<BufferFile>(std::move(fromfile), 100, StartSeek);
    result->readHeader();
    return result;
}

void BufferFile::sanityCheck() const
{
    if (buffersize_ < MINBUFFERSIZE)
        throw BufferFileException("buffer size too small " + std::to_string(buffersize_));
    if (buffersize_ > MAXBUFFERSIZE)
        throw BufferFileException("buffer size too large " + std::to_string(buffersize_));
    if (seekStart < 0)
        throw BufferFileException("can't start at negative position " + std::to_string(seekStart));
}

void BufferFile::getBuffer(int64_t buffernumber, std::vector<uint8_t>& toArray, int startingAt, int length)
{
    int64_t last = nextBufferNumber();
    if (buffernumber >= last)
        throw BufferFileException("last buffer is " + std::to_string(last) + " not " + std::to_string(buffernumber));
    if (length > buffersize_)
        throw BufferFileException("buffer size too small for retrieval " + std::to_string(buffersize_) + " need " +
                                  std::to_string(length));
    // Must come before checkRange, whose cast to size_t would turn a negative length into a huge
    // number that could wrap the sum back into range.
    if (length < 0)
        throw BufferFileException("can't access beyond end of array");
    checkRange(toArray, startingAt, length);
    int64_t position = bufferSeek(buffernumber);
    fromfile->read(position, toArray.data() + startingAt, static_cast<size_t>(length));
}

// A length below the buffer size leaves the rest of an existing buffer as it was. For a new last
// buffer the stream then ends inside it: nextBufferNumber counts it, but isWhole is false.
void BufferFile::setBuffer(int64_t buffernumber, const std::vector<uint8_t>& fromArray, int startingAt, int length)
{
    if (length > buffersize_)
        throw BufferFileException("buffer size too small for assignment " + std::to_string(buffersize_) + " need " +
                                  std::to_string(length));
    if (length < 0)
        throw BufferFileException("can't access beyond end of array");
    int64_t last = nextBufferNumber();
    if (buffernumber > last)
        throw BufferFileException("cannot skip buffer numbers from " + std::to_string(last) + " to " +
                                  std::to_string(buffernumber));
    checkRange(fromArray, startingAt, length);
    int64_t position = bufferSeek(buffernumber);
    fromfile->write(position, fromArray.data() + startingAt, static_cast<size_t>(length));
}

void BufferFile::setArea(int64_t first, const std::vector<uint8_t>& area)
{
    if (area.size() % static_cast<size_t>(buffersize_) != 0)
        throw BufferFileException("an area of " + std::to_string(area.size()) + " bytes is not whole buffers");
    int64_t last = nextBufferNumber();
    if (first > last)
        throw BufferFileException("cannot skip buffer numbers from " + std::to_string(last) + " to " +
                                  std::to_string(first));
    fromfile->write(bufferSeek(first), area.data(), area.size());
}

// Rounds up: with seekStart 0, buffer size 40 and a stream of 100 bytes, 90 bytes follow the
// 10-byte header, and (90 + 39) / 40 gives 3. A stream that ends within or right after the header
// has 0 buffers.
int64_t BufferFile::nextBufferNumber()
{
    int64_t data = fromfile->length() - (seekStart + headersize);
    if (data <= 0)
        return 0;
    return (data + buffersize_ - 1) / buffersize_;
}

bool BufferFile::isWhole(int64_t buffernumber)
{
    return fromfile->length() >= bufferSeek(buffernumber) + buffersize_;
}

void BufferFile::Flush()
{
    fromfile->flush();
}

// Reads and writes both get their position here, so this is where negative numbers are caught.
// With seekStart 34 and size 50, buffer 2 starts at 34 + 10 + 100 = 144.
int64_t BufferFile::bufferSeek(int64_t bufferNumber) const
{
    if (bufferNumber < 0)
        throw BufferFileException("buffer number cannot be negative");
    return seekStart + headersize + bufferNumber * buffersize_;
}

std::vector<uint8_t> BufferFile::makeHeader() const
{
    std::vector<uint8_t> header(headersize, 0);
    std::copy(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin());
    header[HEADERPREFIX.size()] = VERSION;
    Store(static_cast<int32_t>(buffersize_), header, HEADERPREFIX.size() + 1);
    return header;
}

void BufferFile::setHeader()
{
    std::vector<uint8_t> header = makeHeader();
    fromfile->write(seekStart, header.data(), header.size());
}

void BufferFile::readHeader()
{
    // Zero-filled, so that a stream too short to hold the prefix fails the comparison below.
    std::vector<uint8_t> header(headersize, 0);
    fromfile->read(seekStart, header.data(), header.size());
    if (!std::equal(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin()))
        throw BufferFileException("invalid header prefix");
    buffersize_ = Retrieve(header, HEADERPREFIX.size() + 1);
    // The size now comes from the stream, so it is checked again before it is used; a zero would
    // make nextBufferNumber divide by zero.
    sanityCheck();
}

void BufferFile::Store(int16_t value, std::vector<uint8_t>& ToArray, int atIndex)
{
    storeLittleEndian(value, ToArray, atIndex);
}

void BufferFile::Store(int32_t value, std::vector<uint8_t>& ToArray, int atIndex)
{
    storeLittleEndian(value, ToArray, atIndex);
}

void BufferFile::Store(int64_t value, std::vector<uint8_t>& ToArray, int atIndex)
{
    storeLittleEndian(value, ToArray, atIndex);
}

int32_t BufferFile::Retrieve(const std::vector<uint8_t>& ToArray, int atIndex)
{
    return retrieveLittleEndian<int32_t>(ToArray, atIndex);
}

int64_t BufferFile::RetrieveLong(const std::vector<uint8_t>& ToArray, int atIndex)
{
    return retrieveLittleEndian<int64_t>(ToArray, atIndex);
}

int16_t BufferFile::RetrieveShort(const std::vector<uint8_t>& ToArray, int atIndex)
{
    return retrieveLittleEndian<int16_t>(ToArray, atIndex);
}

} // namespace Treewright
