#pragma once

#include "store/BplusNode.h"
#include "store/BufferFile.h"
#include "store/FreeListCheck.h"
#include "store/Stream.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace Treewright {

// A persistent B+ tree from string keys to 64-bit integers in one stream:
// a 34-byte header, then a BufferFile of node buffers (format:
// docs/store-format.md, "Tree file"). Changes are transactions: changed
// nodes go to fresh buffers and Commit makes them current by rewriting the
// header; Abort returns to the last committed tree. Owns the stream. Errors:
// BplusTreeException, BplusTreeKeyMissing, BplusTreeBadKeyValue, and the
// buffer layer's. After a failure only Abort is sure to restore the tree.
class BplusTreeLong {
    friend class BplusNode;

public:
    static constexpr std::array<uint8_t, 5> HEADERPREFIX = {'k', 'Z', 'm', 'b', 'p'};
    static constexpr uint8_t VERSION = 0;
    static constexpr int64_t NULLBUFFERNUMBER = -1;
    static constexpr uint8_t NONLEAF = 0;
    static constexpr uint8_t LEAF = 1;
    static constexpr uint8_t FREE = 2;
    static constexpr int INVARIANTCULTURE = 127;
    // Larger values in a header are taken for damage.
    static constexpr int MAXNODESIZE = 4096;
    static constexpr int MAXKEYLENGTH = 0x7FFF;

    // When set, keys compare by bytes without the culture; never set here
    // (both orders are the ordinal order of the UTF-8 bytes).
    bool DontUseCulture = false;
    // Sync the stream before and after the header write of a commit.
    bool SyncOnCommit = true;

    BplusTreeLong(std::shared_ptr<Stream> fromfile, int NodeSize, int KeyLength, int64_t StartSeek, int CultureId);
    virtual ~BplusTreeLong() = default;
    BplusTreeLong(const BplusTreeLong&) = delete;
    BplusTreeLong& operator=(const BplusTreeLong&) = delete;

    // A new tree at StartSeek (which must be the end of the stream);
    // KeyLength is the longest key in UTF-8 bytes.
    static std::unique_ptr<BplusTreeLong> InitializeInStream(std::shared_ptr<Stream> fromfile, int KeyLength,
                                                             int NodeSize, int CultureId, int64_t StartSeek = 0);
    // The tree whose header lies at StartSeek; loads its root.
    static std::unique_ptr<BplusTreeLong> SetupFromExistingStream(std::shared_ptr<Stream> fromfile,
                                                                  int64_t StartSeek = 0);

    virtual void Shutdown();
    virtual int Compare(const std::string& left, const std::string& right) const;
    virtual void RemoveKey(const std::string& key);
    virtual std::optional<std::string> FirstKey();
    virtual std::optional<std::string> NextKey(const std::string& AfterThisKey);
    virtual bool ContainsKey(const std::string& key);
    // WriteChangedNodes, SyncFile when SyncOnCommit, then CommitHeader.
    virtual void Commit();
    virtual void Abort();

    // The steps of Commit, for a caller that syncs other files at the same
    // time. Writes every changed node to a fresh buffer and flushes.
    void WriteChangedNodes();
    // Makes every write so far durable.
    void SyncFile();
    // Writes the header (the commit point), syncs when SyncOnCommit, and
    // frees the buffers the committed tree no longer uses.
    void CommitHeader();

    bool ContainsKey(const std::string& key, int64_t& valueFound);
    // The value of key; BplusTreeKeyMissing when it is not stored.
    int64_t Get(const std::string& key);
    // Stores value under key, replacing an earlier value.
    void Set(const std::string& key, int64_t value);
    void ShrinkFootprint();

    // Where the free list stops being sound: its first entry that is out of
    // range, repeated or not marked free. Reads only.
    std::optional<FreeListCheck::Cut> FindFreeListCut();
    // Ends the free list before `cut.bad` in the file, and logs a warning.
    void CutFreeList(const FreeListCheck::Cut& cut);
    // Puts node buffers that nothing uses (a crash left them behind) on the
    // free list and writes the header; logs a warning when there were any.
    void ReclaimBuffers(const std::vector<int64_t>& unused);

    // Read access for checks and tests.
    int64_t rootBuffer() const { return rootSeek; }
    int64_t freeListHead() const { return freeHeadSeek; }
    int nodeSize() const { return NodeSize; }
    int keyLength() const { return KeyLength; }
    int nodeBufferSize() const { return buffersize; }
    BufferFile& bufferFile() { return *buffers; }
    size_t terminalNodeCount() const { return IdToTerminalNode.size(); }
    // How many commits passed their commit point (the header write).
    int64_t commitCount() const { return commits; }

private:
    void SanityCheck();
    int64_t allocateBuffer();
    void deallocateBuffer(int64_t buffernumber);
    int64_t parseFreeBuffer(int64_t buffernumber);
    // Frees a node buffer now when it was written since the last commit,
    // else after the next commit.
    void releaseBuffer(int64_t buffernumber);
    std::vector<uint8_t> makeHeader() const;
    void setHeader();
    void readHeader();
    void loadRoot();
    void releaseAfterCommit();
    void ResetBookkeeping();
    void RecordTerminalNode(const std::shared_ptr<BplusNode>& terminalNode);
    void ForgetTerminalNode(const BplusNode* nonterminalNode);
    void InvalidateTerminalNodes(int toLimit);

    std::shared_ptr<Stream> fromfile;
    int cultureContext;
    std::unique_ptr<BufferFile> buffers;
    int buffersize = 0;
    int KeyLength;
    int64_t seekStart;
    int headersize;
    int NodeSize;
    std::shared_ptr<BplusNode> root;
    int64_t rootSeek = NULLBUFFERNUMBER;
    int64_t freeHeadSeek = NULLBUFFERNUMBER;
    std::set<int64_t> FreeBuffersOnCommit;
    std::set<int64_t> FreeBuffersOnAbort;
    std::map<int, std::shared_ptr<BplusNode>> IdToTerminalNode;
    std::unordered_map<const BplusNode*, int> TerminalNodeToId;
    int TerminalNodeCount = 0;
    int LowerTerminalNodeCount = 0;
    int FifoLimit = 100;
    int64_t commits = 0;
};

} // namespace Treewright
