/*
 * Maps string keys to 64-bit numbers in a B+ tree whose nodes live in fixed-size buffers behind a
 * header in one stream. The header holds the root's buffer number and the head of a linked list of
 * free buffers. Changed nodes are written first and the header last, so the header write switches
 * from the old tree to the new. Two sets track buffers to free on abort or after commit, and a
 * first-in, first-out record of leaves bounds how many stay loaded. Lookups and inserts trim that
 * record once they are done.
 */
#include "store/BplusTreeLong.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeException.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/BufferFileException.h"
#include "store/FreeListCheck.h"

#include "engine/services/Log.h"

#include <algorithm>

namespace Treewright {

// KeyLength is kept as the caller's figure plus 2, and that sum is what the header stores, so
// readHeader must not add 2 again. With a five-byte prefix headersize is 34, exactly where the
// last header field ends. SanityCheck also sets buffersize, so it must run before the buffers are
// created.
BplusTreeLong::BplusTreeLong(std::shared_ptr<Stream> fromfile, int NodeSize, int KeyLength, int64_t StartSeek,
                             int CultureId)
    : fromfile(std::move(fromfile)), cultureContext(CultureId), KeyLength(KeyLength + 2), seekStart(StartSeek),
      headersize(static_cast<int>(HEADERPREFIX.size()) + 29), NodeSize(NodeSize)
{
    SanityCheck();
}

std::unique_ptr<BplusTreeLong> BplusTreeLong::InitializeInStream(std::shared_ptr<Stream> fromfile, int KeyLength,
                                                                 int NodeSize, int CultureId, int64_t StartSeek)
{
    if (fromfile->length() > StartSeek)
        throw BplusTreeException("can't initialize bplus tree inside written area of stream");
    auto tree = std::make_unique<BplusTreeLong>(fromfile, NodeSize, KeyLength, StartSeek, CultureId);
    tree->setHeader();
    // The buffer area begins directly behind the header, so headersize is part of the file format.
    tree->buffers = BufferFile::InitializeBufferFileInStream(fromfile, tree->buffersize, StartSeek + tree->headersize);
    return tree;
}

std::unique_ptr<BplusTreeLong> BplusTreeLong::SetupFromExistingStream(std::shared_ptr<Stream> fromfile,
                                                                      int64_t StartSeek)
{
    // The node size 7 and key length 100 only need to pass SanityCheck; readHeader replaces them
    // with the stored values and has buffersize computed again.
    auto tree = std::make_unique<BplusTreeLong>(fromfile, 7, 100, StartSeek, INVARIANTCULTURE);
    tree->readHeader();
    tree->buffers = BufferFile::SetupFromExistingStream(fromfile, StartSeek + tree->headersize);
    // The size is known twice, from the buffer file and from node size and key length. If they
    // differed, nodes would not fit the buffers they are read from.
    if (tree->buffers->buffersize() != tree->buffersize)
        throw BplusTreeException("inner and outer buffer sizes should match");
    tree->loadRoot();
    return tree;
}

// Checks the limits before deriving buffersize, and runs on header values too, so damaged numbers
// are refused before use. The smallest accepted node size is 2, and the smallest key length is 5
// with the added 2 included.
void BplusTreeLong::SanityCheck()
{
    if (NodeSize < 2)
        throw BplusTreeException("node size must be larger than 2");
    if (KeyLength < 5)
        throw BplusTreeException("Key length must be larger than 5");
    if (seekStart < 0)
        throw BplusTreeException("start seek may not be negative");
    if (NodeSize > MAXNODESIZE || KeyLength > MAXKEYLENGTH)
        throw BplusTreeException("impossible node size " + std::to_string(NodeSize) + " or key length " +
                                 std::to_string(KeyLength));
    // Computed in 64 bits so that the limit is tested before narrowing to int. Node size 32 with a
    // caller's key length of 100 gives 32 * (102 + 10) + 9 = 3593 bytes.
    int64_t size = static_cast<int64_t>(NodeSize) * (KeyLength + 10) + 9;
    if (size > BufferFile::MAXBUFFERSIZE)
        throw BplusTreeException("impossible node buffer size " + std::to_string(size));
    buffersize = static_cast<int>(size);
}

int BplusTreeLong::Compare(const std::string& left, const std::string& right) const
{
    // Ordinal order of the UTF-8 bytes, with or without the culture.
    int order = left.compare(right);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool BplusTreeLong::ContainsKey(const std::string& key, int64_t& valueFound)
{
    // A missing key leaves 0 here, which may also be a stored value, so callers must go by the
    // returned flag.
    valueFound = 0;
    if (!root)
        return false;
    bool found = root->FindMatch(key, valueFound);
    // Trimming waits until the search has finished, so no node is evicted while the descent is
    // using it.
    InvalidateTerminalNodes(FifoLimit);
    return found;
}

bool BplusTreeLong::ContainsKey(const std::string& key)
{
    int64_t ignored = 0;
    return ContainsKey(key, ignored);
}

int64_t BplusTreeLong::Get(const std::string& key)
{
    int64_t value = 0;
    if (!ContainsKey(key, value))
        throw BplusTreeKeyMissing("no such key found: " + key);
    return value;
}

void BplusTreeLong::Set(const std::string& key, int64_t value)
{
    if (!BplusNode::KeyOK(key, this))
        throw BplusTreeBadKeyValue("null or too large key cannot be inserted into tree: " + key);
    BplusNode::Key splitString;
    std::shared_ptr<BplusNode> splitNode;
    if (root) {
        root->Insert(key, value, splitString, splitNode);
        // Without a split the root object stays the same. Its new buffer number is picked up later
        // by WriteChangedNodes.
        if (!splitNode) {
            InvalidateTerminalNodes(FifoLimit);
            return;
        }
    } else {
        root = BplusNode::Create(this, nullptr, -1, true);
        root->Insert(key, value, splitString, splitNode);
    }
    // A split that reaches the top leaves two nodes side by side; a new root over both makes the
    // tree one level higher.
    if (splitNode)
        root = BplusNode::BinaryRoot(root, *splitString, splitNode, this);
    rootSeek = root->DumpToFreshBuffer();
    InvalidateTerminalNodes(FifoLimit);
}

void BplusTreeLong::RemoveKey(const std::string& key)
{
    if (!root)
        throw BplusTreeKeyMissing("tree is empty: cannot delete");
    bool MergeMe = false;
    root->Delete(key, MergeMe);
    // Only an inner root left without keys needs more work. A leaf root may be empty, and any
    // other root can stay as it is.
    if (!MergeMe || root->isLeaf || root->SizeInUse() > 0)
        return;
    std::shared_ptr<BplusNode> oldRoot = root;
    if (oldRoot->ChildBufferNumbers[0] == NULLBUFFERNUMBER) {
        // Small nodes only: the last child went too; an empty leaf remains.
        root = BplusNode::Create(this, nullptr, -1, true);
        rootSeek = root->DumpToFreshBuffer();
    } else {
        // An inner root without keys has a single child left, which becomes the root, so the tree
        // loses a level. The child leaves the eviction record because a root must stay loaded.
        std::shared_ptr<BplusNode> onlyChild = oldRoot->MaterializeNodeAtIndex(0);
        rootSeek = onlyChild->makeRoot();
        ForgetTerminalNode(onlyChild.get());
        root = onlyChild;
    }
    oldRoot->Free();
    // Drops the old root's hold on its children, so that the discarded node no longer refers to
    // the new root.
    oldRoot->MaterializedChildNodes.assign(oldRoot->MaterializedChildNodes.size(), nullptr);
}

std::optional<std::string> BplusTreeLong::FirstKey()
{
    std::optional<std::string> result;
    if (!root)
        return result;
    int64_t ignored = 0;
    // FindNextKey returns keys strictly after its argument, so the starting string itself needs a
    // separate lookup.
    if (root->FindMatch("", ignored))
        result = std::string();
    else
        result = root->FindNextKey("");
    InvalidateTerminalNodes(FifoLimit);
    return result;
}

std::optional<std::string> BplusTreeLong::NextKey(const std::string& AfterThisKey)
{
    if (!root)
        return std::nullopt;
    std::optional<std::string> result = root->FindNextKey(AfterThisKey);
    InvalidateTerminalNodes(FifoLimit);
    // Only a damaged file (keys out of order) can go backwards; listing
    // keys would never end.
    if (result && Compare(*result, AfterThisKey) <= 0)
        throw BplusTreeException("keys out of order after \"" + AfterThisKey + "\": damaged tree file");
    return result;
}

void BplusTreeLong::ShrinkFootprint()
{
    InvalidateTerminalNodes(FifoLimit);
}

// The three steps are also callable singly, so that an owner of a second file can sync it between
// the node writes and the header. Their order must be kept.
void BplusTreeLong::Commit()
{
    WriteChangedNodes();
    if (SyncOnCommit)
        SyncFile();
    CommitHeader();
}

void BplusTreeLong::WriteChangedNodes()
{
    // Writing the changed nodes can move the root to another buffer, so rootSeek is updated here
    // and must be current before CommitHeader stores it.
    if (root)
        rootSeek = root->Invalidate(false);
    fromfile->flush();
}

void BplusTreeLong::SyncFile()
{
    fromfile->sync();
}

void BplusTreeLong::CommitHeader()
{
    setHeader();
    // The commit point: the buffers written since the last commit are live.
    ++commits;
    FreeBuffersOnAbort.clear();
    fromfile->flush();
    if (SyncOnCommit)
        fromfile->sync();
    // Runs after the header is written and, if enabled, synced: until then the previous header may
    // be the one found on reopening, and its tree still uses these buffers.
    releaseAfterCommit();
    ResetBookkeeping();
}

void BplusTreeLong::releaseAfterCommit()
{
    // Taken in descending order so that the lowest number ends up on top: from 3 and 7, buffer 7
    // is freed first, then 3, and the next allocation returns 3.
    std::vector<int64_t> replaced(FreeBuffersOnCommit.rbegin(), FreeBuffersOnCommit.rend());
    FreeBuffersOnCommit.clear();
    try {
        for (int64_t buffer : replaced)
            deallocateBuffer(buffer);
        // The header is written a second time because freeing moved the free list head. Errors are
        // only logged, since the new tree is already committed.
        setHeader();
        fromfile->flush();
    } catch (const std::exception& error) {
        engine::Log::error(std::string("tree file: replaced node buffers leak after a commit: ") + error.what());
    }
}

void BplusTreeLong::Abort()
{
    // These buffers hold nodes that no committed tree refers to. The ones in FreeBuffersOnCommit
    // are still part of the committed tree and are merely forgotten below.
    std::vector<int64_t> written(FreeBuffersOnAbort.rbegin(), FreeBuffersOnAbort.rend());
    for (int64_t buffer : written)
        deallocateBuffer(buffer);
    // readHeader brings back the committed root but also the old free list head, which does not
    // know the buffers just freed. If the committed list was empty and buffer 12 was freed above,
    // the head must stay 12, or that buffer would be lost.
    int64_t freeHead = freeHeadSeek;
    readHeader();
    ResetBookkeeping();
    root = nullptr;
    loadRoot();
    ResetBookkeeping();
    freeHeadSeek = freeHead;
    setHeader();
    fromfile->flush();
}

// Writes neither changed nodes nor the header, so anything not committed before is left out of the
// tree.
void BplusTreeLong::Shutdown()
{
    fromfile->flush();
    fromfile->close();
}

void BplusTreeLong::loadRoot()
{
    root = nullptr;
    if (rootSeek == NULLBUFFERNUMBER)
        return;
    auto node = BplusNode::Create(this, nullptr, -1, true);
    node->LoadFromBuffer(rootSeek);
    // Assigned only after loading succeeded; if the load throws, root stays null and not half
    // filled.
    root = node;
}

// Pops the top of the free list, or takes a new number at the end when the list is empty. With
// head 3 and buffer 3 linking to 7, it returns 3 and the head becomes 7. Only memory changes; the
// file's header keeps the old head until its next write.
int64_t BplusTreeLong::allocateBuffer()
{
    if (freeHeadSeek == NULLBUFFERNUMBER)
        return buffers->nextBufferNumber();
    int64_t top = freeHeadSeek;
    freeHeadSeek = parseFreeBuffer(top);
    return top;
}

// A free buffer holds the FREE marker in byte 0 and the next free buffer's number from byte 1. The
// marker is checked so that a stale link cannot hand out a buffer in use.
int64_t BplusTreeLong::parseFreeBuffer(int64_t buffernumber)
{
    std::vector<uint8_t> head(1 + BufferFile::LONGSTORAGE, 0);
    buffers->getBuffer(buffernumber, head, 0, static_cast<int>(head.size()));
    if (head[0] != FREE)
        throw BplusTreeException("free buffer not marked free");
    return BufferFile::RetrieveLong(head, 1);
}

// Pushes the buffer onto the free list, overwriting its start, so no state that may still be
// needed can refer to it. The marker check matters because freeing twice would link the list into
// a loop. The caller must write the header afterwards to record the new head.
void BplusTreeLong::deallocateBuffer(int64_t buffernumber)
{
    std::vector<uint8_t> head(1 + BufferFile::LONGSTORAGE, 0);
    buffers->getBuffer(buffernumber, head, 0, 1);
    if (head[0] == FREE)
        throw BplusTreeException("attempt to re-free free buffer not allowed");
    head[0] = FREE;
    BufferFile::Store(freeHeadSeek, head, 1);
    buffers->setBuffer(buffernumber, head, 0, static_cast<int>(head.size()));
    freeHeadSeek = buffernumber;
}

// Buffers written since the last commit can be reused at once; older ones belong to the committed
// tree and must survive a possible Abort, so they wait for the commit.
void BplusTreeLong::releaseBuffer(int64_t buffernumber)
{
    if (FreeBuffersOnAbort.erase(buffernumber) > 0)
        deallocateBuffer(buffernumber);
    else
        FreeBuffersOnCommit.insert(buffernumber);
}

std::vector<uint8_t> BplusTreeLong::makeHeader() const
{
    std::vector<uint8_t> header(headersize, 0);
    std::copy(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin());
    // From here the positions are fixed by the file format and must match readHeader: four-byte
    // numbers at 6, 10 and 14, then eight-byte ones at 18 and 26, ending at 34.
    header[5] = VERSION;
    BufferFile::Store(static_cast<int32_t>(NodeSize), header, 6);
    BufferFile::Store(static_cast<int32_t>(KeyLength), header, 10);
    BufferFile::Store(static_cast<int32_t>(cultureContext), header, 14);
    BufferFile::Store(rootSeek, header, 18);
    BufferFile::Store(freeHeadSeek, header, 26);
    return header;
}

void BplusTreeLong::setHeader()
{
    std::vector<uint8_t> header = makeHeader();
    fromfile->write(seekStart, header.data(), header.size());
}

void BplusTreeLong::readHeader()
{
    std::vector<uint8_t> header(headersize, 0);
    fromfile->read(seekStart, header.data(), header.size());
    if (!std::equal(HEADERPREFIX.begin(), HEADERPREFIX.end(), header.begin()))
        throw BufferFileException("invalid header prefix");
    NodeSize = BufferFile::Retrieve(header, 6);
    KeyLength = BufferFile::Retrieve(header, 10);
    cultureContext = BufferFile::Retrieve(header, 14);
    rootSeek = BufferFile::RetrieveLong(header, 18);
    freeHeadSeek = BufferFile::RetrieveLong(header, 26);
    // Also recomputes buffersize, which the values just read may have changed.
    SanityCheck();
}

// Only reads, so that the caller can inspect both files before changing either. The callback
// reports whether a buffer carries the FREE marker and passes back its link.
std::optional<FreeListCheck::Cut> BplusTreeLong::FindFreeListCut()
{
    auto readFree = [&](int64_t buffer, int64_t& next) {
        std::vector<uint8_t> head(1 + BufferFile::LONGSTORAGE, 0);
        buffers->getBuffer(buffer, head, 0, static_cast<int>(head.size()));
        next = BufferFile::RetrieveLong(head, 1);
        return head[0] == FREE;
    };
    return FreeListCheck::find(freeHeadSeek, buffers->nextBufferNumber(), readFree);
}

void BplusTreeLong::CutFreeList(const FreeListCheck::Cut& cut)
{
    // Without a good buffer before the bad one the whole list is dropped through the header.
    // Otherwise the last good buffer becomes the end: in 4, 9, 2 with 9 bad, buffer 4 gets a null
    // link and the header's head stays valid.
    if (cut.previous == NULLBUFFERNUMBER) {
        freeHeadSeek = NULLBUFFERNUMBER;
        setHeader();
    } else {
        std::vector<uint8_t> head(1 + BufferFile::LONGSTORAGE, 0);
        head[0] = FREE;
        BufferFile::Store(NULLBUFFERNUMBER, head, 1);
        buffers->setBuffer(cut.previous, head, 0, static_cast<int>(head.size()));
    }
    fromfile->flush();
    engine::Log::warning("tree file: free list cut at buffer " + std::to_string(cut.bad) +
                         ", which is not a free buffer");
}

void BplusTreeLong::ReclaimBuffers(const std::vector<int64_t>& unused)
{
    if (unused.empty())
        return;
    // Highest first, so the lowest buffer is reused first. Such a buffer may
    // be marked free already (cut off a stale list): no re-free check.
    std::vector<int64_t> numbers(unused);
    std::sort(numbers.rbegin(), numbers.rend());
    std::vector<uint8_t> head(1 + BufferFile::LONGSTORAGE, 0);
    head[0] = FREE;
    // Unused buffers 2, 5 and 9 are linked as 9, 5, 2, giving a list that starts 2, 5, 9 and
    // continues with the former one. The header follows last, so it never names a buffer whose
    // link is not yet written.
    for (int64_t buffer : numbers) {
        BufferFile::Store(freeHeadSeek, head, 1);
        buffers->setBuffer(buffer, head, 0, static_cast<int>(head.size()));
        freeHeadSeek = buffer;
    }
    setHeader();
    fromfile->flush();
    engine::Log::warning("tree file: " + std::to_string(numbers.size()) +
                         " node buffers that nothing used went back to the free list");
}

// Forgets the pending buffers without freeing them, so whatever must be freed has to be freed
// before this call. The id counter runs on, which keeps later ids higher than earlier ones.
void BplusTreeLong::ResetBookkeeping()
{
    FreeBuffersOnCommit.clear();
    FreeBuffersOnAbort.clear();
    IdToTerminalNode.clear();
    TerminalNodeToId.clear();
}

void BplusTreeLong::RecordTerminalNode(const std::shared_ptr<BplusNode>& terminalNode)
{
    // A root (or a node not yet attached anywhere) is never evicted.
    if (terminalNode == root || !terminalNode->parent)
        return;
    if (TerminalNodeToId.count(terminalNode.get()))
        return;
    // Ids only grow, so the lowest id in the map is the leaf recorded longest ago. A leaf already
    // recorded keeps its id, so using it again does not postpone its eviction.
    int id = TerminalNodeCount++;
    IdToTerminalNode[id] = terminalNode;
    TerminalNodeToId[terminalNode.get()] = id;
}

void BplusTreeLong::ForgetTerminalNode(const BplusNode* nonterminalNode)
{
    auto found = TerminalNodeToId.find(nonterminalNode);
    if (found == TerminalNodeToId.end())
        return;
    int id = found->second;
    TerminalNodeToId.erase(found);
    IdToTerminalNode.erase(id);
    if (id == LowerTerminalNodeCount)
        LowerTerminalNodeCount = id + 1;
}

// Evicts the oldest leaves until at most toLimit remain; with 12 recorded and a limit of 10, the
// two lowest ids go.
void BplusTreeLong::InvalidateTerminalNodes(int toLimit)
{
    while (static_cast<int>(IdToTerminalNode.size()) > toLimit) {
        int lowest = IdToTerminalNode.begin()->first;
        if (lowest >= TerminalNodeCount)
            throw BplusTreeException("internal error counting nodes, lower limit went too large");
        LowerTerminalNodeCount = lowest;
        std::shared_ptr<BplusNode> node = IdToTerminalNode.begin()->second;
        // Removed from both maps before Invalidate, so the record no longer lists a node being
        // evicted; the local pointer keeps it alive meanwhile. The root and nodes without a buffer
        // are only dropped from the record.
        IdToTerminalNode.erase(IdToTerminalNode.begin());
        TerminalNodeToId.erase(node.get());
        if (node != root && node->myBufferNumber != NULLBUFFERNUMBER)
            node->Invalidate(true);
    }
}

} // namespace Treewright
