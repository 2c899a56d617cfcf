/*
 * Keeps a map from path to shared contents beside a set of known folders, and hands out streams
 * that work directly on those contents. Contents made here all point at the same disk, so a sync
 * through one stream can also make durable what another stream handed over. A stream holds its own
 * reference, so removing or renaming a file leaves streams already open on it working. The maps
 * themselves take no lock; powerLoss takes the disk's mutex because it changes durable state that
 * streams also touch.
 */
#include "store/MemoryFileSystem.h"

#include "store/IOException.h"

namespace Treewright {
namespace {

// "db/a.dat" gives "db"; a bare "a.dat" gives ".", which open accepts only if "." was added as a
// folder.
std::string parentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

void MemoryFileSystem::addDirectory(const std::string& path)
{
    directories_.insert(path);
}

void MemoryFileSystem::powerLoss()
{
    std::lock_guard<std::mutex> lock(disk_->mutex);
    // A file that was never synced becomes empty but keeps its name. Open streams see the rollback
    // too, since they share these contents.
    for (auto& [path, file] : files_)
        file->data = file->durable;
    // Left in place, these images would become durable at the next sync and bring lost bytes back.
    disk_->handedOver.clear();
}

std::shared_ptr<MemoryStream::Contents> MemoryFileSystem::newContents() const
{
    auto contents = std::make_shared<MemoryStream::Contents>();
    contents->disk = disk_;
    return contents;
}

std::shared_ptr<MemoryFileSystem> MemoryFileSystem::clone() const
{
    auto copy = std::make_shared<MemoryFileSystem>();
    copy->directories_ = directories_;
    for (const auto& [path, file] : files_) {
        // What was only handed to the disk is not copied: not durable.
        auto contents = copy->newContents();
        // The new contents start unlocked and on the copy's own disk, so a sync in one file system
        // cannot reach the other.
        contents->data = file->data;
        contents->durable = file->durable;
        copy->files_[path] = std::move(contents);
    }
    return copy;
}

MemoryStream::Contents& MemoryFileSystem::contents(const std::string& path)
{
    auto& file = files_[path];
    if (!file)
        file = newContents();
    return *file;
}

std::shared_ptr<Stream> MemoryFileSystem::open(const std::string& path, Mode mode, bool lock)
{
    if (!directoryExists(parentOf(path)))
        throw IOException(IOException::Kind::DirectoryMissing, "no such folder: " + parentOf(path));
    auto found = files_.find(path);
    if (mode == Mode::CreateNew && found != files_.end())
        throw IOException(IOException::Kind::AlreadyExists, "file exists: " + path);
    if (mode == Mode::OpenExisting && found == files_.end())
        throw IOException(IOException::Kind::NotFound, "no such file: " + path);
    std::shared_ptr<MemoryStream::Contents> file =
        found != files_.end() ? found->second : (files_[path] = newContents());
    // The flag matters only to callers that ask for the lock. Testing it before the truncation
    // below keeps a refused open from emptying the file.
    if (lock && file->locked)
        throw IOException(IOException::Kind::Locked, "file is locked: " + path);
    // The durable image stays, so a power loss before the next sync restores the old synced bytes.
    if (mode == Mode::CreateOrTruncate)
        file->data.clear();
    if (lock)
        file->locked = true;
    return std::make_shared<MemoryStream>(file, lock);
}

bool MemoryFileSystem::exists(const std::string& path)
{
    return files_.count(path) > 0 || directories_.count(path) > 0;
}

bool MemoryFileSystem::directoryExists(const std::string& path)
{
    return directories_.count(path) > 0;
}

bool MemoryFileSystem::isLocked(const std::string& path)
{
    auto found = files_.find(path);
    return found != files_.end() && found->second->locked;
}

void MemoryFileSystem::remove(const std::string& path)
{
    if (files_.erase(path) == 0)
        throw IOException(IOException::Kind::NotFound, "no such file: " + path);
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to)
{
    auto found = files_.find(from);
    if (found == files_.end())
        throw IOException(IOException::Kind::NotFound, "no such file: " + from);
    std::shared_ptr<MemoryStream::Contents> file = found->second;
    // Erasing before inserting lets a rename onto the same name keep the file. An existing target
    // is replaced.
    files_.erase(found);
    files_[to] = std::move(file);
}

void MemoryFileSystem::syncDirectory(const std::string&) {}

std::vector<std::string> MemoryFileSystem::list(const std::string& directory, const std::string& suffix)
{
    std::vector<std::string> names;
    for (const auto& [path, file] : files_) {
        // Only direct children count: for "db", the path "db/x/a" has the parent "db/x" and is
        // passed over.
        if (parentOf(path) != directory)
            continue;
        std::string name = path.substr(directory.size() + 1);
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    return names;
}

} // namespace Treewright
