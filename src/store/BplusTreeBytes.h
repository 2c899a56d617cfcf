#pragma once

#include "store/BplusTreeLong.h"
#include "store/FileSystem.h"
#include "store/LinkedFile.h"
#include "store/ParallelSync.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Treewright {

// A transactional map from string keys to byte arrays in two files: the
// tree file maps each key to the head block of a chunk in the block file
// (formats: docs/store-format.md). Values are never overwritten in place;
// a replaced or removed chunk is released only when that cannot harm the
// committed state. Owns both trees and their streams.
class BplusTreeBytes {
public:
    static constexpr int DEFAULTBLOCKSIZE = 1024;
    static constexpr int DEFAULTNODESIZE = 32;

    BplusTreeBytes(std::unique_ptr<BplusTreeLong> tree, std::unique_ptr<LinkedFile> archive);
    virtual ~BplusTreeBytes() = default;
    BplusTreeBytes(const BplusTreeBytes&) = delete;
    BplusTreeBytes& operator=(const BplusTreeBytes&) = delete;

    // Creates both files (each only when it does not exist: IOException
    // AlreadyExists otherwise), the tree file first, locked, and a store over
    // them. A tree file created before the block file failed stays on disk.
    static std::unique_ptr<BplusTreeBytes> Initialize(FileSystem& files, const std::string& treefileName,
                                                      const std::string& blockfileName, int KeyLength);
    static std::unique_ptr<BplusTreeBytes> Initialize(std::shared_ptr<Stream> treefile,
                                                      std::shared_ptr<Stream> blockfile, int KeyLength);
    static std::unique_ptr<BplusTreeBytes> Initialize(std::shared_ptr<Stream> treefile,
                                                      std::shared_ptr<Stream> blockfile, int KeyLength, int CultureId,
                                                      int nodesize, int buffersize);
    // Opens both existing files, the tree file first, locked for reading and
    // writing (IOException NotFound or Locked), and a store over them.
    static std::unique_ptr<BplusTreeBytes> ReOpen(FileSystem& files, const std::string& treefileName,
                                                  const std::string& blockfileName);
    // A store over two existing files, walked whole (ReachabilityWalk):
    // damage anywhere throws the store's exceptions; stale free lists are cut
    // and what a crash left neither used nor free is freed (both logged).
    static std::unique_ptr<BplusTreeBytes> ReOpen(std::shared_ptr<Stream> treefile, std::shared_ptr<Stream> blockfile);

    virtual void Shutdown();
    virtual void RemoveKey(const std::string& key);
    virtual std::optional<std::string> FirstKey();
    virtual std::optional<std::string> NextKey(const std::string& AfterThisKey);
    virtual bool ContainsKey(const std::string& key);
    // Stores value under key (a new chunk; the old one is released in time).
    virtual void Set(const std::string& key, const std::vector<uint8_t>& value);
    // The value under key; BplusTreeKeyMissing when it is not stored.
    virtual std::vector<uint8_t> Get(const std::string& key);
    // The value under key, or none when it is not stored (one lookup).
    std::optional<std::vector<uint8_t>> Find(const std::string& key);
    // Makes every change durable; the tree header write is the commit point.
    // Syncing, two rounds: the block file and the tree's new nodes at once,
    // then the tree file after its header write.
    virtual void Commit();
    // Returns to the last committed state.
    virtual void Abort();

    void ClearBookKeeping();
    // Sync both files at each commit (on by default).
    void SetSyncOnCommit(bool on);

    BplusTreeLong& treeFile() { return *tree; }
    LinkedFile& blockFile() { return *archive; }

private:
    void releaseChunk(int64_t head);

    std::unique_ptr<BplusTreeLong> tree;
    std::unique_ptr<LinkedFile> archive;
    std::set<int64_t> FreeChunksOnCommit;
    std::set<int64_t> FreeChunksOnAbort;
    bool syncOnCommit = true;
    ParallelSync syncs;
};

} // namespace Treewright
