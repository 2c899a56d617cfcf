/*
 * Keeps values as chunks in a block file and maps each key to its chunk's head number in a tree
 * file. A write stores the new chunk first and then points the tree at it, and a read looks up the
 * head and fetches the chunk. Two sets shared by the changing methods record which chunks an abort
 * must free and which a commit may free. Changes last only through Commit, which puts chunks and
 * nodes in place before the tree header that makes them current. Reopening checks both files
 * before repairing either.
 */
#include "store/BplusTreeBytes.h"

#include "store/BplusTreeKeyMissing.h"
#include "store/ReachabilityWalk.h"

#include "engine/services/Log.h"

namespace Treewright {

BplusTreeBytes::BplusTreeBytes(std::unique_ptr<BplusTreeLong> tree, std::unique_ptr<LinkedFile> archive)
    : tree(std::move(tree)), archive(std::move(archive))
{
}

std::unique_ptr<BplusTreeBytes> BplusTreeBytes::Initialize(FileSystem& files, const std::string& treefileName,
                                                           const std::string& blockfileName, int KeyLength)
{
    std::shared_ptr<Stream> treefile = files.open(treefileName, FileSystem::Mode::CreateNew, true);
    std::shared_ptr<Stream> blockfile = files.open(blockfileName, FileSystem::Mode::CreateNew, true);
    return Initialize(treefile, blockfile, KeyLength);
}

std::unique_ptr<BplusTreeBytes> BplusTreeBytes::Initialize(std::shared_ptr<Stream> treefile,
                                                           std::shared_ptr<Stream> blockfile, int KeyLength)
{
    return Initialize(std::move(treefile), std::move(blockfile), KeyLength, BplusTreeLong::INVARIANTCULTURE,
                      DEFAULTNODESIZE, DEFAULTBLOCKSIZE);
}

std::unique_ptr<BplusTreeBytes> BplusTreeBytes::Initialize(std::shared_ptr<Stream> treefile,
                                                           std::shared_ptr<Stream> blockfile, int KeyLength,
                                                           int CultureId, int nodesize, int buffersize)
{
    // Both structures start at offset 0 of their own stream. A tree stream that already holds
    // bytes is refused here, before the block stream is touched.
    auto tree = BplusTreeLong::InitializeInStream(std::move(treefile), KeyLength, nodesize, CultureId, 0);
    auto archive = LinkedFile::InitializeLinkedFileInStream(std::move(blockfile), buffersize, 0);
    return std::make_unique<BplusTreeBytes>(std::move(tree), std::move(archive));
}

std::unique_ptr<BplusTreeBytes> BplusTreeBytes::ReOpen(FileSystem& files, const std::string& treefileName,
                                                       const std::string& blockfileName)
{
    std::shared_ptr<Stream> treefile = files.open(treefileName, FileSystem::Mode::OpenExisting, true);
    std::shared_ptr<Stream> blockfile = files.open(blockfileName, FileSystem::Mode::OpenExisting, true);
    return ReOpen(treefile, blockfile);
}

std::unique_ptr<BplusTreeBytes> BplusTreeBytes::ReOpen(std::shared_ptr<Stream> treefile,
                                                       std::shared_ptr<Stream> blockfile)
{
    auto tree = BplusTreeLong::SetupFromExistingStream(std::move(treefile), 0);
    auto archive = LinkedFile::SetupFromExistingStream(std::move(blockfile), 0);
    // Nothing is written before the whole pair proved sound: a damaged one
    // is kept aside as it was found.
    std::optional<FreeListCheck::Cut> treeCut = tree->FindFreeListCut();
    std::optional<FreeListCheck::Cut> blockCut = archive->FindFreeListCut();
    ReachabilityWalk::Unused unused = ReachabilityWalk::walk(*tree, *archive, treeCut, blockCut);
    // Cut before reclaiming: ReclaimBuffers chains the unused buffers in front of the current free
    // list head, and a cut at the head resets that head to null, which would drop them again.
    if (treeCut)
        tree->CutFreeList(*treeCut);
    if (blockCut)
        archive->CutFreeList(*blockCut);
    tree->ReclaimBuffers(unused.nodeBuffers);
    archive->ReclaimBlocks(unused.blocks);
    return std::make_unique<BplusTreeBytes>(std::move(tree), std::move(archive));
}

// Does not commit: changes since the last Commit have no header pointing at them, so call Commit
// first to keep them.
void BplusTreeBytes::Shutdown()
{
    tree->Shutdown();
    archive->Shutdown();
}

// A chunk written since the last commit is unknown to the committed tree and can be freed at once.
// An older one is still needed if the change is aborted, so it waits for the commit. Example: the
// committed head is 10; a Set storing 20 queues 10, and a second Set storing 30 frees 20
// immediately. Commit then frees 10, while Abort frees 30.
void BplusTreeBytes::releaseChunk(int64_t head)
{
    if (FreeChunksOnAbort.erase(head) > 0)
        archive->ReleaseBuffers(head);
    else
        FreeChunksOnCommit.insert(head);
}

void BplusTreeBytes::Set(const std::string& key, const std::vector<uint8_t>& value)
{
    // The new chunk is stored before the old one is released, so a failed store leaves the old
    // value in place.
    int64_t head = archive->StoreNewChunk(value, 0, static_cast<int>(value.size()));
    // Noted before the tree is touched, so that Abort can still free the chunk if a later step
    // throws.
    FreeChunksOnAbort.insert(head);
    int64_t oldHead = 0;
    if (tree->ContainsKey(key, oldHead))
        releaseChunk(oldHead);
    tree->Set(key, head);
}

std::vector<uint8_t> BplusTreeBytes::Get(const std::string& key)
{
    int64_t head = 0;
    if (!tree->ContainsKey(key, head))
        throw BplusTreeKeyMissing("no such key found: " + key);
    return archive->GetChunk(head);
}

// Absence is reported as no value rather than an exception, which keeps it distinct from a stored
// value of length zero.
std::optional<std::vector<uint8_t>> BplusTreeBytes::Find(const std::string& key)
{
    int64_t head = 0;
    if (!tree->ContainsKey(key, head))
        return std::nullopt;
    return archive->GetChunk(head);
}

bool BplusTreeBytes::ContainsKey(const std::string& key)
{
    return tree->ContainsKey(key);
}

void BplusTreeBytes::RemoveKey(const std::string& key)
{
    // The head must be read before the tree entry goes, since the tree holds the only link from
    // the key to its chunk.
    int64_t head = 0;
    if (!tree->ContainsKey(key, head))
        throw BplusTreeKeyMissing("no such key found: " + key);
    releaseChunk(head);
    tree->RemoveKey(key);
}

std::optional<std::string> BplusTreeBytes::FirstKey()
{
    return tree->FirstKey();
}

std::optional<std::string> BplusTreeBytes::NextKey(const std::string& AfterThisKey)
{
    return tree->NextKey(AfterThisKey);
}

void BplusTreeBytes::Commit()
{
    archive->Flush();
    // The counter rises once the header is written, so comparing it in the catch block tells a
    // failure before the commit point, where Abort may still free the new chunks, from one after
    // it.
    int64_t before = tree->commitCount();
    try {
        tree->WriteChangedNodes();
        if (syncOnCommit) {
            // The new chunks and the new nodes do not depend on each other:
            // one round for both, then the header. When the block file did
            // not grow, its chunks are only handed to the disk, and the tree
            // file's sync makes both durable with one flush; otherwise both
            // files sync at once.
            if (!archive->HasUnsyncedChunks()) {
                tree->SyncFile();
            } else if (archive->CanWriteBackNewChunks()) {
                archive->WriteBackNewChunks();
                tree->SyncFile();
            } else {
                syncs.run([this] { archive->SyncNewChunks(); }, [this] { tree->SyncFile(); });
            }
        }
        tree->CommitHeader();
    } catch (...) {
        // Past the tree's header write the new chunks are live: never free
        // them on a later abort.
        if (tree->commitCount() != before)
            FreeChunksOnAbort.clear();
        throw;
    }
    FreeChunksOnAbort.clear();
    // Released only now, because until the new header is written the committed tree still refers
    // to these chunks. The set is emptied first, so a failure midway leaks the rest instead of
    // releasing a chunk twice later.
    std::vector<int64_t> replaced(FreeChunksOnCommit.rbegin(), FreeChunksOnCommit.rend());
    FreeChunksOnCommit.clear();
    try {
        for (int64_t head : replaced)
            archive->ReleaseBuffers(head);
        archive->Flush();
    } catch (const std::exception& error) {
        // Logged and not rethrown: the commit itself has succeeded, and the caller must not take
        // it for a failure.
        engine::Log::error(std::string("block file: replaced values leak after a commit: ") + error.what());
    }
}

// Frees just the chunks written since the last commit. Those waiting in FreeChunksOnCommit belong
// to the state being restored, so they are forgotten, not released.
void BplusTreeBytes::Abort()
{
    std::vector<int64_t> written(FreeChunksOnAbort.rbegin(), FreeChunksOnAbort.rend());
    for (int64_t head : written)
        archive->ReleaseBuffers(head);
    tree->Abort();
    archive->Flush();
    ClearBookKeeping();
}

void BplusTreeBytes::ClearBookKeeping()
{
    FreeChunksOnCommit.clear();
    FreeChunksOnAbort.clear();
}

void BplusTreeBytes::SetSyncOnCommit(bool on)
{
    // The tree syncs its header under its own flag, so both must change together; otherwise a
    // header could be synced ahead of the chunks and nodes it relies on.
    syncOnCommit = on;
    tree->SyncOnCommit = on;
}

} // namespace Treewright
