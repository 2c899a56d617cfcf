// Insertion into and deletion from a subtree: splitting full nodes and
// merging nodes that fell below half full.
#include "store/BplusNode.h"

#include "store/BplusTreeException.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/BplusTreeLong.h"

namespace Treewright {
namespace {

constexpr int64_t NONE = BplusTreeLong::NULLBUFFERNUMBER;

// One child slot of an inner node, so that number and loaded node move together in a merge. `node`
// is null while the child is not loaded.
struct Child {
    int64_t buffer;
    std::shared_ptr<BplusNode> node;
};

} // namespace

// Adds one key slot and one child slot so the new entry can be put in place before the node is
// divided. Size does not change, so the split must cut the arrays back.
void BplusNode::PrepareForSplit()
{
    ChildKeys.resize(Size + 1);
    ChildBufferNumbers.resize(Size + 2, NONE);
    MaterializedChildNodes.resize(Size + 2);
}

// Stores the key and its value in this leaf. If it overflows, splitNode becomes the new right
// sibling and splitString its least key, for the parent to link; otherwise both stay empty.
BplusNode::Key BplusNode::InsertLeaf(const std::string& key, int64_t position, Key& splitString,
                                     std::shared_ptr<BplusNode>& splitNode)
{
    splitString = std::nullopt;
    splitNode = nullptr;
    if (!isLeaf)
        throw BplusTreeException("bad call to InsertLeaf: this is not a leaf");
    Soil();
    int insertAt = FindAtOrNextPosition(key, false);
    // Either the key goes behind the last one or it exists already and its value is replaced;
    // nothing has to shift.
    if (insertAt < Size && (!ChildKeys[insertAt] || owner->Compare(*ChildKeys[insertAt], key) == 0)) {
        ChildKeys[insertAt] = key;
        ChildBufferNumbers[insertAt] = position;
        return std::nullopt;
    }
    bool dosplit = false;
    // Size means a full leaf with only lower keys, so the new entry takes the added slot.
    if (insertAt == Size) {
        PrepareForSplit();
        dosplit = true;
    }
    int emptyIndex = -1;
    for (int i = insertAt; i < static_cast<int>(ChildKeys.size()); ++i) {
        if (!ChildKeys[i]) {
            emptyIndex = i;
            break;
        }
    }
    // Without an empty slot the leaf is full, and its last key will shift into the added one.
    if (emptyIndex < 0) {
        if (dosplit)
            throw BplusTreeException("can't split twice!!");
        PrepareForSplit();
        dosplit = true;
        emptyIndex = Size;
    }
    // Goes from back to front so that no entry is overwritten before it has moved.
    for (int i = emptyIndex; i > insertAt; --i) {
        ChildKeys[i] = std::move(ChildKeys[i - 1]);
        ChildBufferNumbers[i] = ChildBufferNumbers[i - 1];
    }
    ChildKeys[insertAt] = key;
    ChildBufferNumbers[insertAt] = position;
    if (!dosplit)
        return std::nullopt;

    // With Size 4 the five entries divide at 2: two stay here and three move to the new leaf.
    int half = (Size + 1) / 2;
    std::shared_ptr<BplusNode> newLeaf = Create(owner, parent, -1, true);
    for (int i = half; i <= Size; ++i) {
        newLeaf->ChildKeys[i - half] = ChildKeys[i];
        newLeaf->ChildBufferNumbers[i - half] = ChildBufferNumbers[i];
    }
    // The key is copied up and also stays in the leaf, where its value is.
    splitString = newLeaf->ChildKeys[0];
    // Writing gives the leaf a buffer number, which its slot in the parent needs:
    // MaterializeNodeAtIndex rejects an empty one. Soil below makes it dirty again, so a later
    // Invalidate writes it once more.
    newLeaf->DumpToFreshBuffer();
    newLeaf->CheckIfTerminal();
    newLeaf->Soil();
    ChildKeys.resize(Size);
    ChildBufferNumbers.resize(Size + 1);
    MaterializedChildNodes.resize(Size + 1);
    for (int i = half; i < Size; ++i) {
        ChildKeys[i] = std::nullopt;
        ChildBufferNumbers[i] = NONE;
    }
    ChildBufferNumbers[Size] = NONE;
    splitNode = newLeaf;
    return std::nullopt;
}

// Passes the key down to a leaf and links the new sibling if the child split. A full node splits
// in turn, so splits climb until a node has room; one at the top is left to the caller.
BplusNode::Key BplusNode::Insert(const std::string& key, int64_t position, Key& splitString,
                                 std::shared_ptr<BplusNode>& splitNode)
{
    if (isLeaf)
        return InsertLeaf(key, position, splitString, splitNode);
    splitString = std::nullopt;
    splitNode = nullptr;
    int insertAt = FindAtOrNextPosition(key, false);
    if (ChildBufferNumbers[insertAt] == NONE)
        throw BplusTreeException("key not followed by buffer number in non-leaf");
    std::shared_ptr<BplusNode> child = MaterializeNodeAtIndex(insertAt);
    Key childSplitString;
    std::shared_ptr<BplusNode> childSplitNode;
    child->Insert(key, position, childSplitString, childSplitNode);
    if (!childSplitNode)
        return std::nullopt;

    Soil();
    // The last child slot is in use only when all Size keys are.
    bool full = ChildBufferNumbers[Size] != NONE;
    if (full)
        PrepareForSplit();
    // The new key goes to insertAt and its child one place further right: children a, b, c with b
    // split become a, b, new, c.
    for (int i = static_cast<int>(ChildKeys.size()) - 1; i > insertAt; --i)
        ChildKeys[i] = std::move(ChildKeys[i - 1]);
    for (int i = static_cast<int>(ChildBufferNumbers.size()) - 1; i > insertAt + 1; --i) {
        ChildBufferNumbers[i] = ChildBufferNumbers[i - 1];
        MaterializedChildNodes[i] = std::move(MaterializedChildNodes[i - 1]);
    }
    ChildKeys[insertAt] = childSplitString;
    childSplitNode->Reparent(this, insertAt + 1);

    if (full) {
        // With Size 4 there are now five keys and six children, and half is 3. Keys 0 and 1 stay
        // with children 0 to 2, key 2 moves up, and keys 3 and 4 leave with children 3 to 5.
        int half = (Size + 2) / 2;
        splitString = ChildKeys[half - 1];
        std::shared_ptr<BplusNode> newNode = Create(owner, parent, -1, false);
        for (int i = half; i <= Size; ++i)
            newNode->ChildKeys[i - half] = ChildKeys[i];
        for (int i = half; i <= Size + 1; ++i) {
            newNode->ChildBufferNumbers[i - half] = ChildBufferNumbers[i];
            newNode->MaterializedChildNodes[i - half] = MaterializedChildNodes[i];
        }
        ChildKeys.resize(Size);
        ChildBufferNumbers.resize(Size + 1);
        MaterializedChildNodes.resize(Size + 1);
        // Starts one lower than the children because the key that moved up stays in neither half.
        for (int i = half - 1; i < Size; ++i)
            ChildKeys[i] = std::nullopt;
        for (int i = half; i <= Size; ++i) {
            ChildBufferNumbers[i] = NONE;
            MaterializedChildNodes[i] = nullptr;
        }
        // The moved children still name this node as their parent; left so, their next write would
        // look for them in the wrong slots.
        newNode->reParentAllChildren();
        newNode->DumpToFreshBuffer();
        newNode->CheckIfTerminal();
        newNode->Soil();
        // All loaded children may have gone to newNode, which would make this node terminal.
        CheckIfTerminal();
        splitNode = newNode;
    }
    reParentAllChildren();
    return std::nullopt;
}

// The two indexes differ by case: absorbing child 1 into child 0 removes key 0 and child 1, while
// losing child 0 removes key 0 and child 0.
void BplusNode::removeKeyAndChild(int keyIndex, int childIndex)
{
    for (int i = keyIndex; i < Size - 1; ++i)
        ChildKeys[i] = std::move(ChildKeys[i + 1]);
    ChildKeys[Size - 1] = std::nullopt;
    for (int i = childIndex; i < Size; ++i) {
        ChildBufferNumbers[i] = ChildBufferNumbers[i + 1];
        MaterializedChildNodes[i] = std::move(MaterializedChildNodes[i + 1]);
    }
    ChildBufferNumbers[Size] = NONE;
    MaterializedChildNodes[Size] = nullptr;
    reParentAllChildren();
}

// The result reports the leaf's least key: none if it is unchanged, the new one if the first key
// went, or the deleted key itself if the leaf is now empty. MergeMe means fewer than Size / 2
// keys, so fewer than 2 with Size 5.
BplusNode::Key BplusNode::DeleteLeaf(const std::string& key, bool& MergeMe)
{
    MergeMe = false;
    int found = -1;
    for (int i = 0; i < Size; ++i) {
        if (ChildKeys[i] && owner->Compare(*ChildKeys[i], key) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0)
        throw BplusTreeKeyMissing("cannot delete missing key: " + key);
    // Comes after the search, so a missing key throws without making any node dirty.
    Soil();
    for (int i = found; i < Size - 1; ++i) {
        ChildKeys[i] = std::move(ChildKeys[i + 1]);
        ChildBufferNumbers[i] = ChildBufferNumbers[i + 1];
    }
    ChildKeys[Size - 1] = std::nullopt;
    ChildBufferNumbers[Size - 1] = NONE;
    MergeMe = SizeInUse() < Size / 2;
    if (found != 0)
        return std::nullopt;
    return ChildKeys[0] ? ChildKeys[0] : Key(key);
}

// Deletes below this node, then repairs the keys between its children and merges a child that
// became too small. The result means the same as DeleteLeaf's.
BplusNode::Key BplusNode::Delete(const std::string& key, bool& MergeMe)
{
    if (isLeaf)
        return DeleteLeaf(key, MergeMe);
    MergeMe = false;
    int at = FindAtOrNextPosition(key, false);
    if (ChildBufferNumbers[at] == NONE)
        throw BplusTreeException("key not followed by buffer number in non-leaf (del)");
    std::shared_ptr<BplusNode> child = MaterializeNodeAtIndex(at);
    bool childMerge = false;
    Key result = child->Delete(key, childMerge);
    Soil();

    if (result && owner->Compare(*result, key) == 0) {
        // The child became empty: only possible in nodes of size 3 or less.
        if (Size > 3)
            throw BplusTreeException("assertion error: delete returned delete key for too large node size: " +
                                     std::to_string(Size));
        child->Free();
        child->dropFromTree();
        Key passUp;
        // The key to the left of the emptied child goes with it; the first child has none, so key
        // 0 goes instead.
        int removedKey = at > 0 ? at - 1 : 0;
        if (at == 0 && ChildKeys[0]) {
            // Key 0 was the lower bound of the second child, which now comes first, so it passes
            // up as this subtree's least key.
            Key oldFirst = ChildKeys[0];
            passUp = owner->Compare(*oldFirst, key) == 0 ? std::nullopt : oldFirst;
        }
        removeKeyAndChild(removedKey, at);
        if (at == 0 && !passUp && ChildBufferNumbers[0] != NONE)
            passUp = MaterializeNodeAtIndex(0)->LeastKey();
        MergeMe = SizeInUse() < Size / 2;
        if (ChildBufferNumbers[0] == NONE)
            return Key(key); // no child left: this subtree is empty too
        return at == 0 ? passUp : std::nullopt;
    }

    Key passUp;
    if (result) {
        // No key here bounds child 0 from below, so its new least key concerns an ancestor.
        if (at == 0) {
            if (!childMerge)
                return result;
            passUp = result;
        } else {
            ChildKeys[at - 1] = result;
        }
    }
    if (!childMerge)
        return std::nullopt;

    // A child merges with its left neighbour and child 0 with child 1: position 3 gives the pair 2
    // and 3, position 0 the pair 0 and 1.
    int leftIndex = at == 0 ? 0 : at - 1;
    int rightIndex = leftIndex + 1;
    if (ChildBufferNumbers[rightIndex] == NONE)
        return passUp; // an only child: the parent merges this node instead
    std::shared_ptr<BplusNode> left = MaterializeNodeAtIndex(leftIndex);
    std::shared_ptr<BplusNode> right = MaterializeNodeAtIndex(rightIndex);
    Key rightLeastKey;
    bool deleteRight = false;
    Merge(left, *ChildKeys[leftIndex], right, rightLeastKey, deleteRight);
    if (!deleteRight) {
        // Both nodes remain, but entries moved between them, so the key between them changes.
        ChildKeys[leftIndex] = rightLeastKey;
    } else {
        // The left node took everything, so the key between and the right child go, which may
        // leave this node too small as well.
        removeKeyAndChild(leftIndex, rightIndex);
        MergeMe = SizeInUse() < Size / 2;
    }
    return passUp;
}

// Puts the entries of two neighbouring leaves into the left one, or shares them out if they do not
// fit. The lists are joined without sorting, so left must hold the lower keys.
void BplusNode::MergeLeaves(const std::shared_ptr<BplusNode>& left, const std::shared_ptr<BplusNode>& right,
                            bool& DeleteRight)
{
    // Copied out first, because Clear wipes the slots they come from.
    std::vector<std::pair<std::string, int64_t>> pairs;
    for (const auto* node : {left.get(), right.get()})
        for (int i = 0; i < node->Size && node->ChildKeys[i]; ++i)
            pairs.emplace_back(*node->ChildKeys[i], node->ChildBufferNumbers[i]);
    int count = static_cast<int>(pairs.size());
    left->Clear();
    if (count <= left->Size) {
        for (int i = 0; i < count; ++i) {
            left->ChildKeys[i] = pairs[i].first;
            left->ChildBufferNumbers[i] = pairs[i].second;
        }
        right->Free();
        right->dropFromTree();
        left->Soil();
        DeleteRight = true;
        return;
    }
    right->Clear();
    left->Soil();
    right->Soil();
    // The left leaf takes the odd entry: seven entries give four and three.
    int leftCount = count - count / 2;
    for (int i = 0; i < count; ++i) {
        BplusNode& target = i < leftCount ? *left : *right;
        int slot = i < leftCount ? i : i - leftCount;
        target.ChildKeys[slot] = pairs[i].first;
        target.ChildBufferNumbers[slot] = pairs[i].second;
    }
    DeleteRight = false;
}

// If right stays, rightLeastKey is the new key between the two nodes. If DeleteRight is set, the
// caller must remove right and the old key between from the parent.
void BplusNode::Merge(const std::shared_ptr<BplusNode>& left, const std::string& KeyBetween,
                      const std::shared_ptr<BplusNode>& right, Key& rightLeastKey, bool& DeleteRight)
{
    rightLeastKey = std::nullopt;
    DeleteRight = false;
    if (left->isLeaf != right->isLeaf)
        throw BplusTreeException("can't merge leaf with non-leaf");
    if (left->isLeaf) {
        MergeLeaves(left, right, DeleteRight);
        if (!DeleteRight)
            rightLeastKey = right->ChildKeys[0];
        return;
    }
    if (left->ChildBufferNumbers[0] == NONE || right->ChildBufferNumbers[0] == NONE)
        throw BplusTreeException("cannot merge empty non-leaf with non-leaf");

    std::vector<std::string> keys;
    // These references keep the loaded children alive while Clear empties both nodes.
    std::vector<Child> children;
    for (const auto* node : {left.get(), right.get()}) {
        // The parent's key comes down between the two lists to separate left's last child from
        // right's first. One and two keys thus give four keys for five children.
        if (node == right.get())
            keys.push_back(KeyBetween);
        int used = node->SizeInUse();
        for (int i = 0; i < used; ++i)
            keys.push_back(*node->ChildKeys[i]);
        for (int i = 0; i <= used; ++i)
            children.push_back({node->ChildBufferNumbers[i], node->MaterializedChildNodes[i]});
    }
    int total = static_cast<int>(keys.size());
    // Child i lies to the left of key i, so firstKey is the start in both lists, and one child
    // more than keys is copied.
    auto fill = [](BplusNode& node, const std::vector<std::string>& allKeys, const std::vector<Child>& allChildren,
                   int firstKey, int keyCount) {
        for (int i = 0; i < keyCount; ++i)
            node.ChildKeys[i] = allKeys[firstKey + i];
        for (int i = 0; i <= keyCount; ++i) {
            node.ChildBufferNumbers[i] = allChildren[firstKey + i].buffer;
            node.MaterializedChildNodes[i] = allChildren[firstKey + i].node;
        }
    };
    if (total > left->Size) {
        left->Clear();
        right->Clear();
        left->Soil();
        right->Soil();
        // Five keys give 2: left takes keys 0 and 1 with children 0 to 2, key 2 goes up, and right
        // takes keys 3 and 4 with children 3 to 5.
        int middle = total / 2;
        fill(*left, keys, children, 0, middle);
        rightLeastKey = keys[middle];
        fill(*right, keys, children, middle + 1, total - middle - 1);
        left->reParentAllChildren();
        right->reParentAllChildren();
        // Clear recorded both nodes as terminal, which is wrong for one that got loaded children
        // back.
        left->CheckIfTerminal();
        right->CheckIfTerminal();
        DeleteRight = false;
        return;
    }
    left->Clear();
    fill(*left, keys, children, 0, total);
    left->reParentAllChildren();
    left->CheckIfTerminal();
    left->Soil();
    right->Free();
    // The children already belong to left by now, so dropping right's pointers loses none of them.
    right->dropFromTree();
    DeleteRight = true;
}

} // namespace Treewright
