/*
 * Keeps one B+ tree node in memory, searches the subtree below it and moves nodes between memory
 * and fixed-size buffers. In a leaf, slot i pairs a key with its value; in an inner node, child i
 * holds the keys below key i and child i + 1 those from key i up. Searches load children on demand
 * and keep them. Changes mark nodes dirty up to the root; Invalidate then writes dirty nodes,
 * children first, to fresh buffers, so that new numbers reach the parents. The owner keeps track
 * of terminal nodes, those without loaded children.
 */
#include "store/BplusNode.h"

#include "store/BplusTreeException.h"
#include "store/BplusTreeLong.h"

#include <algorithm>

namespace Treewright {

// The slot arrays stay empty here: Clear fills them, but it calls shared_from_this, which works
// only once a shared_ptr owns the node. Create does both in that order.
BplusNode::BplusNode(BplusTreeLong* owner, bool isLeaf) : isLeaf(isLeaf), Size(owner->NodeSize), owner(owner) {}

std::shared_ptr<BplusNode> BplusNode::Create(BplusTreeLong* owner, BplusNode* parent, int indexInParent, bool isLeaf)
{
    auto node = std::make_shared<BplusNode>(owner, isLeaf);
    node->parent = parent;
    node->Clear();
    // With an index below 0 the node knows its parent but is not linked into it; a split makes its
    // new sibling this way and Reparent links it later.
    if (parent && indexInParent >= 0) {
        // Index Size is still valid, since an inner node has room for one more child than keys.
        if (indexInParent > node->Size)
            throw BplusTreeException("parent index too large");
        parent->MaterializedChildNodes[indexInParent] = node;
        node->myBufferNumber = parent->ChildBufferNumbers[indexInParent];
        node->indexInParent = indexInParent;
    }
    return node;
}

// Empties all slots but keeps the parent link, the buffer number and the dirty flag. The node is
// recorded as terminal, so code that puts loaded children back must correct that through Reparent
// or CheckIfTerminal.
void BplusNode::Clear()
{
    ChildBufferNumbers.assign(Size + 1, BplusTreeLong::NULLBUFFERNUMBER);
    ChildKeys.assign(Size, std::nullopt);
    MaterializedChildNodes.assign(Size + 1, nullptr);
    owner->RecordTerminalNode(shared_from_this());
}

// Resets the fields only and does not release the buffer. With owner null, methods that need the
// tree must not be called afterwards.
void BplusNode::Destroy()
{
    owner = nullptr;
    parent = nullptr;
    Size = -100;
    ChildBufferNumbers.clear();
    ChildKeys.clear();
    MaterializedChildNodes.clear();
    indexInParent = -100;
    Dirty = false;
    myBufferNumber = -1;
}

void BplusNode::Soil()
{
    // A written node moves to another buffer, so each ancestor must be written again too. The walk
    // stops at the first dirty node and so relies on everything above it being dirty already.
    for (BplusNode* node = this; node && !node->Dirty; node = node->parent)
        node->Dirty = true;
}

int BplusNode::slotOffset(int slot) const
{
    // The kind byte and child number 0 come first, so slot 0 starts at 1 + LONGSTORAGE. Each slot
    // takes KeyLength bytes for the key and its length, followed by one number.
    return 1 + BufferFile::LONGSTORAGE + slot * (owner->KeyLength + BufferFile::LONGSTORAGE);
}

void BplusNode::LoadFromBuffer(int64_t bufferNumber)
{
    std::vector<uint8_t> buffer(owner->buffersize, 0);
    owner->buffers->getBuffer(bufferNumber, buffer, 0, owner->buffersize);
    // Nodes are always written whole: a short one is a damaged file.
    if (!owner->buffers->isWhole(bufferNumber))
        throw BplusTreeException("node buffer " + std::to_string(bufferNumber) + " is cut short");
    Load(buffer);
    // Create starts a node dirty, but one just read equals its buffer and needs no rewrite.
    Dirty = false;
    myBufferNumber = bufferNumber;
    owner->RecordTerminalNode(shared_from_this());
}

void BplusNode::Load(const std::vector<uint8_t>& buffer)
{
    Clear();
    if (static_cast<int64_t>(buffer.size()) != owner->buffersize)
        throw BplusTreeException("bad buffer size " + std::to_string(buffer.size()) + " should be " +
                                 std::to_string(owner->buffersize));
    // The kind stored in the buffer replaces the one given at creation, as a child's kind is not
    // known before it is read.
    uint8_t indicator = buffer[0];
    if (indicator == BplusTreeLong::LEAF)
        isLeaf = true;
    else if (indicator == BplusTreeLong::NONLEAF)
        isLeaf = false;
    else
        throw BplusTreeException("bad indicator, not leaf or nonleaf in tree " + std::to_string(indicator));
    ChildBufferNumbers[0] = BufferFile::RetrieveLong(buffer, 1);
    // Two of the KeyLength bytes hold the byte count, so a KeyLength of 12 leaves 10 for the key.
    int maxKeyBytes = owner->KeyLength - 2;
    bool seenAbsent = false;
    for (int i = 0; i < Size; ++i) {
        int position = slotOffset(i);
        int count = BufferFile::RetrieveShort(buffer, position);
        if (count < -1 || count > maxKeyBytes)
            throw BplusTreeException("invalid keylength decoded");
        // A count of -1 means no key, while 0 is a real key with empty text.
        Key key;
        if (count >= 0)
            key = std::string(reinterpret_cast<const char*>(buffer.data()) + position + BufferFile::SHORTSTORAGE,
                              static_cast<size_t>(count));
        int64_t number = BufferFile::RetrieveLong(buffer, position + owner->KeyLength);
        if (!isLeaf && !key && number != BplusTreeLong::NULLBUFFERNUMBER)
            throw BplusTreeException("key is null but position is not " + std::to_string(i));
        if (key && seenAbsent)
            throw BplusTreeException("null key followed by non-null key " + std::to_string(i));
        // Equal neighbours fail as well, so a key occurs once in a node.
        if (key && i > 0 && ChildKeys[i - 1] && owner->Compare(*ChildKeys[i - 1], *key) >= 0)
            throw BplusTreeException("keys out of order in a node at " + std::to_string(i) + ": damaged tree file");
        seenAbsent = seenAbsent || !key;
        ChildKeys[i] = std::move(key);
        ChildBufferNumbers[i + 1] = number;
    }
}

// Writes the layout that Load reads. Gaps and oversized keys throw here, before DumpToBuffer
// passes the bytes on; the order of the keys is not checked.
void BplusNode::Dump(std::vector<uint8_t>& buffer) const
{
    if (static_cast<int64_t>(buffer.size()) != owner->buffersize)
        throw BplusTreeException("bad buffer size " + std::to_string(buffer.size()) + " should be " +
                                 std::to_string(owner->buffersize));
    std::fill(buffer.begin(), buffer.end(), 0);
    buffer[0] = isLeaf ? BplusTreeLong::LEAF : BplusTreeLong::NONLEAF;
    BufferFile::Store(ChildBufferNumbers[0], buffer, 1);
    int maxKeyBytes = owner->KeyLength - 2;
    bool seenAbsent = false;
    for (int i = 0; i < Size; ++i) {
        int position = slotOffset(i);
        const Key& key = ChildKeys[i];
        if (key) {
            if (static_cast<int>(key->size()) > maxKeyBytes)
                throw BplusTreeException("string bytes to large for use as key " + std::to_string(key->size()) + ">" +
                                         std::to_string(maxKeyBytes));
            BufferFile::Store(static_cast<int16_t>(key->size()), buffer, position);
            std::copy(key->begin(), key->end(), buffer.begin() + position + BufferFile::SHORTSTORAGE);
        } else {
            BufferFile::Store(static_cast<int16_t>(-1), buffer, position);
        }
        if (key && seenAbsent)
            throw BplusTreeException("null key followed by non-null key " + std::to_string(i));
        if (!isLeaf && !key && ChildBufferNumbers[i + 1] != BplusTreeLong::NULLBUFFERNUMBER)
            throw BplusTreeException("null key paired with non-null location " + std::to_string(i));
        seenAbsent = seenAbsent || !key;
        BufferFile::Store(ChildBufferNumbers[i + 1], buffer, position + owner->KeyLength);
    }
}

void BplusNode::DumpToBuffer(int64_t buffernumber)
{
    std::vector<uint8_t> buffer(owner->buffersize, 0);
    Dump(buffer);
    owner->buffers->setBuffer(buffernumber, buffer, 0, owner->buffersize);
    Dirty = false;
    myBufferNumber = buffernumber;
    // The parent stores this node's buffer number, so moving the node changes the parent and makes
    // it dirty in turn. A sibling that is not linked yet has index -1 and skips this.
    if (parent && indexInParent >= 0 && parent->ChildBufferNumbers[indexInParent] != buffernumber) {
        if (parent->MaterializedChildNodes[indexInParent].get() != this)
            throw BplusTreeException("invalid parent connection " + std::to_string(parent->myBufferNumber) + " at " +
                                     std::to_string(indexInParent));
        parent->ChildBufferNumbers[indexInParent] = buffernumber;
        parent->Soil();
    }
}

int64_t BplusNode::DumpToFreshBuffer()
{
    // Kept before DumpToBuffer overwrites the field, so the old buffer can be released after the
    // new one is written.
    int64_t oldBuffer = myBufferNumber;
    int64_t freshBuffer = owner->allocateBuffer();
    DumpToBuffer(freshBuffer);
    if (oldBuffer != BplusTreeLong::NULLBUFFERNUMBER)
        owner->releaseBuffer(oldBuffer);
    owner->FreeBuffersOnAbort.insert(freshBuffer);
    return freshBuffer;
}

// Gives up the buffer only; contents and links stay. A second call does nothing.
void BplusNode::Free()
{
    if (myBufferNumber != BplusTreeLong::NULLBUFFERNUMBER)
        owner->releaseBuffer(myBufferNumber);
    myBufferNumber = BplusTreeLong::NULLBUFFERNUMBER;
}

// Unloads everything below this node, writes what is dirty and returns the buffer number from
// which this node can be loaded again. A clean node keeps its number.
int64_t BplusNode::Invalidate(bool destroyRoot)
{
    // Clearing the parent's slot below may drop the last other reference, so this one keeps the
    // node alive until the end.
    std::shared_ptr<BplusNode> self = shared_from_this();
    int64_t result = myBufferNumber;
    if (!isLeaf) {
        for (size_t i = 0; i < MaterializedChildNodes.size(); ++i) {
            // The child clears this very slot while it unloads, hence the local copy. Children go
            // first so that the dump below stores their new numbers.
            std::shared_ptr<BplusNode> child = MaterializedChildNodes[i];
            if (child)
                ChildBufferNumbers[i] = child->Invalidate(true);
        }
    }
    if (Dirty)
        result = DumpToFreshBuffer();
    owner->ForgetTerminalNode(this);
    if (parent && indexInParent >= 0) {
        parent->MaterializedChildNodes[indexInParent] = nullptr;
        parent->ChildBufferNumbers[indexInParent] = result;
        // Without this child the parent may have no loaded children left and become terminal.
        parent->CheckIfTerminal();
        indexInParent = -1;
    }
    // The flag concerns this node alone; its loaded children are destroyed either way.
    if (destroyRoot)
        Destroy();
    return result;
}

// Returns a child, reading it from its buffer on first use. The number is tested before the loaded
// pointer, so even a loaded child needs a buffer number in its slot.
std::shared_ptr<BplusNode> BplusNode::MaterializeNodeAtIndex(int myposition)
{
    if (isLeaf)
        throw BplusTreeException("cannot materialize child for leaf");
    int64_t childBuffer = ChildBufferNumbers[myposition];
    if (childBuffer == BplusTreeLong::NULLBUFFERNUMBER)
        throw BplusTreeException("can't search null subtree at position " + std::to_string(myposition) + " in " +
                                 std::to_string(myBufferNumber));
    if (MaterializedChildNodes[myposition])
        return MaterializedChildNodes[myposition];
    // A damaged file may name an ancestor as a child, and a descent through such a loop would not
    // end.
    for (const BplusNode* ancestor = this; ancestor; ancestor = ancestor->parent)
        if (ancestor->myBufferNumber == childBuffer)
            throw BplusTreeException("node " + std::to_string(myBufferNumber) + " names itself or an ancestor (" +
                                     std::to_string(childBuffer) + ") as a child");
    std::shared_ptr<BplusNode> child = Create(owner, this, myposition, true);
    try {
        child->LoadFromBuffer(childBuffer);
    } catch (...) {
        // Create has already linked the child, so a failed load must unlink it, or the next call
        // would return a half-read node.
        MaterializedChildNodes[myposition] = nullptr;
        owner->ForgetTerminalNode(child.get());
        throw;
    }
    owner->ForgetTerminalNode(this);
    return child;
}

std::shared_ptr<BplusNode> BplusNode::FirstChild()
{
    if (isLeaf || ChildBufferNumbers[0] == BplusTreeLong::NULLBUFFERNUMBER)
        throw BplusTreeException("no first child");
    return MaterializeNodeAtIndex(0);
}

// Links the node and its new parent in both directions. The old parent's slot stays as it is, so
// the caller must clear or overwrite it, and nothing is marked dirty here.
void BplusNode::Reparent(BplusNode* newParent, int ParentIndex)
{
    parent = newParent;
    indexInParent = ParentIndex;
    newParent->ChildBufferNumbers[ParentIndex] = myBufferNumber;
    newParent->MaterializedChildNodes[ParentIndex] = shared_from_this();
    owner->ForgetTerminalNode(newParent);
}

// After slots have shifted, a child's indexInParent is stale. DumpToBuffer and
// TraverseToFollowingKey rely on it, so this must run after each shift.
void BplusNode::reParentAllChildren()
{
    for (size_t i = 0; i < MaterializedChildNodes.size(); ++i)
        if (std::shared_ptr<BplusNode> child = MaterializedChildNodes[i])
            child->Reparent(this, static_cast<int>(i));
}

void BplusNode::CheckIfTerminal()
{
    if (!isLeaf && std::any_of(MaterializedChildNodes.begin(), MaterializedChildNodes.end(),
                               [](const auto& child) { return child != nullptr; }))
        owner->ForgetTerminalNode(this);
    else
        owner->RecordTerminalNode(shared_from_this());
}

// Detaches the node from any parent and reports its buffer, which it must already have.
int64_t BplusNode::makeRoot()
{
    parent = nullptr;
    indexInParent = -1;
    if (myBufferNumber == BplusTreeLong::NULLBUFFERNUMBER)
        throw BplusTreeException("no root seek allocated to new root");
    return myBufferNumber;
}

// Joins the two halves of a split root: LeftNode holds the keys below `key`, RightNode those from
// `key` up. The new root is dirty and not yet written.
std::shared_ptr<BplusNode> BplusNode::BinaryRoot(const std::shared_ptr<BplusNode>& LeftNode, const std::string& key,
                                                 const std::shared_ptr<BplusNode>& RightNode, BplusTreeLong* owner)
{
    std::shared_ptr<BplusNode> newRoot = Create(owner, nullptr, -1, false);
    newRoot->ChildKeys[0] = key;
    LeftNode->Reparent(newRoot.get(), 0);
    RightNode->Reparent(newRoot.get(), 1);
    return newRoot;
}

int BplusNode::SizeInUse() const
{
    int count = 0;
    // Keys fill the slots from the front without gaps, so the first empty slot ends the count.
    while (count < Size && ChildKeys[count])
        ++count;
    return count;
}

// Measures bytes, not characters, against the same limit that Dump enforces.
bool BplusNode::KeyOK(const std::string& key, const BplusTreeLong* owner)
{
    return static_cast<int64_t>(key.size()) <= owner->KeyLength - 2;
}

int BplusNode::FindAtOrNextPosition(const std::string& CompareKey, bool LookPastOnly) const
{
    // In an inner node an equal key lies in the child to the right, so equality must move on. With
    // keys b, d and f, looking for d gives 1 in a leaf, but 2 in an inner node or with
    // LookPastOnly.
    bool strictlyGreater = !isLeaf || LookPastOnly;
    for (int i = 0; i < Size; ++i) {
        if (!ChildKeys[i])
            return i;
        int order = owner->Compare(*ChildKeys[i], CompareKey);
        if (order > 0 || (!strictlyGreater && order == 0))
            return i;
    }
    // The node is full and no key qualifies: for an inner node this is the last child, for a leaf
    // it is no entry at all.
    return Size;
}

// The returned position may be Size or an empty slot, so callers must test it before they read the
// leaf.
int BplusNode::FindAtOrNextPositionInLeaf(const std::string& CompareKey, std::shared_ptr<BplusNode>& inLeaf,
                                          bool LookPastOnly)
{
    std::shared_ptr<BplusNode> node = shared_from_this();
    for (;;) {
        int position = node->FindAtOrNextPosition(CompareKey, LookPastOnly);
        if (node->isLeaf) {
            inLeaf = node;
            return position;
        }
        node = node->MaterializeNodeAtIndex(position);
    }
}

bool BplusNode::FindMatch(const std::string& CompareKey, int64_t& ValueFound)
{
    // A stored value could be 0 too, so only the returned flag tells a miss.
    ValueFound = 0;
    std::shared_ptr<BplusNode> leaf;
    int position = FindAtOrNextPositionInLeaf(CompareKey, leaf, false);
    if (position < leaf->Size && leaf->ChildKeys[position] && owner->Compare(*leaf->ChildKeys[position], CompareKey) == 0) {
        ValueFound = leaf->ChildBufferNumbers[position];
        return true;
    }
    return false;
}

// Finds the first key above CompareKey, which need not exist itself.
BplusNode::Key BplusNode::FindNextKey(const std::string& CompareKey)
{
    std::shared_ptr<BplusNode> leaf;
    int position = FindAtOrNextPositionInLeaf(CompareKey, leaf, true);
    if (position < leaf->Size && leaf->ChildKeys[position])
        return leaf->ChildKeys[position];
    std::shared_ptr<BplusNode> foundIn;
    Key found;
    // Starting at Size skips this leaf, so the walk climbs to the parent at once.
    leaf->TraverseToFollowingKey(leaf->Size, foundIn, found);
    return found;
}

// Walks down into a child or up to the next sibling until a leaf key turns up; at the top without
// one, both results stay empty. Coming from child 1 it tries index 2 in the parent: if key 1
// exists it enters that child at slot 0, otherwise it climbs again.
void BplusNode::TraverseToFollowingKey(int atIndex, std::shared_ptr<BplusNode>& FoundInLeaf, Key& KeyFound)
{
    FoundInLeaf = nullptr;
    KeyFound = std::nullopt;
    std::shared_ptr<BplusNode> node = shared_from_this();
    int index = atIndex;
    for (;;) {
        if (node->isLeaf) {
            if (index < node->Size && node->ChildKeys[index]) {
                FoundInLeaf = node;
                KeyFound = node->ChildKeys[index];
                return;
            }
        } else if (index <= node->Size && (index == 0 || node->ChildKeys[index - 1])) {
            node = node->MaterializeNodeAtIndex(index);
            index = 0;
            continue;
        }
        if (!node->parent || node->indexInParent < 0)
            return;
        // After the last child this gives Size + 1; the range test above then keeps the lookup
        // from reading past the keys.
        index = node->indexInParent + 1;
        node = node->parent->shared_from_this();
    }
}

std::string BplusNode::LeastKey()
{
    // The answer must come from a leaf, as the keys of an inner node say nothing about the least
    // key of its child 0.
    std::shared_ptr<BplusNode> node = shared_from_this();
    while (!node->isLeaf)
        node = node->MaterializeNodeAtIndex(0);
    if (!node->ChildKeys[0])
        throw BplusTreeException("no key found");
    return *node->ChildKeys[0];
}

// Lets go of the child pointers without unloading the children, because after a merge the
// absorbing node holds the same ones.
void BplusNode::dropFromTree()
{
    owner->ForgetTerminalNode(this);
    MaterializedChildNodes.assign(MaterializedChildNodes.size(), nullptr);
}

} // namespace Treewright
