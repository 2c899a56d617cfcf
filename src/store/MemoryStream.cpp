/*
 * Reads and writes go straight to the shared data image, so streams on the same contents see each
 * other's bytes at once. Only sync moves bytes to the durable image; writeBack parks a snapshot on
 * the disk until some file there is synced. The disk's mutex covers that hand-over, while plain
 * reads and writes take no lock. After close, these operations throw, a second close included.
 */
#include "store/MemoryStream.h"

#include "store/IOException.h"

#include <algorithm>
#include <cstring>

namespace Treewright {

MemoryStream::MemoryStream() : MemoryStream(std::make_shared<Contents>(), false) {}

MemoryStream::MemoryStream(std::shared_ptr<Contents> contents, bool holdsLock)
    : contents_(std::move(contents)), holdsLock_(holdsLock)
{
}

MemoryStream::~MemoryStream()
{
    // A closed stream has already given up the lock, and another stream may hold it by now.
    if (!closed_ && holdsLock_)
        contents_->locked = false;
}

MemoryStream::Contents& MemoryStream::checked()
{
    if (closed_)
        throw IOException(IOException::Kind::Other, "stream is closed");
    return *contents_;
}

size_t MemoryStream::read(int64_t position, uint8_t* data, size_t length)
{
    std::vector<uint8_t>& bytes = checked().data;
    if (position < 0)
        throw IOException(IOException::Kind::Other, "negative read position");
    if (static_cast<uint64_t>(position) >= bytes.size())
        return 0;
    // Near the end the read is short: 5 bytes asked at position 8 of a 10-byte file give 2.
    size_t count = std::min(length, bytes.size() - static_cast<size_t>(position));
    if (count > 0)
        std::memcpy(data, bytes.data() + position, count);
    return count;
}

void MemoryStream::write(int64_t position, const uint8_t* data, size_t length)
{
    std::vector<uint8_t>& bytes = checked().data;
    if (position < 0)
        throw IOException(IOException::Kind::Other, "negative write position");
    size_t end = static_cast<size_t>(position) + length;
    // A write past the end fills the gap with zeros: 2 bytes at position 6 of a 4-byte file make
    // it 8 long.
    if (bytes.size() < end)
        bytes.resize(end, 0);
    if (length > 0)
        std::memcpy(bytes.data() + position, data, length);
}

int64_t MemoryStream::length()
{
    return static_cast<int64_t>(checked().data.size());
}

void MemoryStream::flush()
{
    checked();
}

void MemoryStream::sync()
{
    Contents& contents = checked();
    std::lock_guard<std::mutex> lock(contents.disk->mutex);
    contents.durable = contents.data;
    for (auto& [file, image] : contents.disk->handedOver) {
        std::shared_ptr<Contents> other = file.lock();
        // Files that no longer exist are skipped. So is this one, whose parked image may be older
        // than the data just copied.
        if (other && other != contents_)
            other->durable = std::move(image);
    }
    contents.disk->handedOver.clear();
}

void MemoryStream::writeBack()
{
    Contents& contents = checked();
    std::lock_guard<std::mutex> lock(contents.disk->mutex);
    auto& handedOver = contents.disk->handedOver;
    for (auto& [file, image] : handedOver) {
        if (file.lock() == contents_) {
            // A newer snapshot replaces the parked one; writes made after it need another call.
            image = contents.data;
            return;
        }
    }
    handedOver.emplace_back(contents_, contents.data);
}

void MemoryStream::close()
{
    checked();
    closed_ = true;
    if (holdsLock_)
        contents_->locked = false;
}

} // namespace Treewright
