/*
 * Wraps another file system so that the streams it opens report to one shared fault plan, which
 * can also make opens and renames throw. After a cut, removals, renames and directory syncs return
 * normally without being carried out, while the lookups still show the state of the inner file
 * system.
 */
#include "store/FaultFileSystem.h"

#include "store/FaultStream.h"

namespace Treewright {

FaultFileSystem::FaultFileSystem(std::shared_ptr<FileSystem> inner)
    : inner_(std::move(inner)), plan_(std::make_shared<FaultPlan>())
{
}

std::shared_ptr<Stream> FaultFileSystem::open(const std::string& path, Mode mode, bool lock)
{
    // Asked before the inner open, so an injected failure creates or truncates nothing.
    plan_->onCall(FaultPlan::Call::Open);
    return std::make_shared<FaultStream>(inner_->open(path, mode, lock), plan_);
}

bool FaultFileSystem::exists(const std::string& path)
{
    return inner_->exists(path);
}

bool FaultFileSystem::directoryExists(const std::string& path)
{
    return inner_->directoryExists(path);
}

bool FaultFileSystem::isLocked(const std::string& path)
{
    return inner_->isLocked(path);
}

void FaultFileSystem::remove(const std::string& path)
{
    if (!plan_->cut())
        inner_->remove(path);
}

void FaultFileSystem::rename(const std::string& from, const std::string& to)
{
    plan_->onCall(FaultPlan::Call::Rename);
    if (!plan_->cut())
        inner_->rename(from, to);
}

void FaultFileSystem::syncDirectory(const std::string& path)
{
    if (!plan_->cut())
        inner_->syncDirectory(path);
}

std::vector<std::string> FaultFileSystem::list(const std::string& directory, const std::string& suffix)
{
    return inner_->list(directory, suffix);
}

} // namespace Treewright
