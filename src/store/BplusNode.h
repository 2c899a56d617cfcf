#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Treewright {

class BplusTreeLong;

// One node of the tree file's B+ tree, in memory and in its buffer (format:
// docs/store-format.md, "Tree node"). A node is written only to a fresh
// buffer (copy on write); children load lazily. The tree owns its root; a
// node owns its loaded children; `parent` and `owner` are non-owning. All
// failures throw BplusTreeException (a missing key BplusTreeKeyMissing).
//
// The fields are public: the tree and its checks read them directly.
class BplusNode : public std::enable_shared_from_this<BplusNode> {
public:
    using Key = std::optional<std::string>;

    bool isLeaf;
    int Size;
    bool Dirty = true;
    BplusNode* parent = nullptr;
    BplusTreeLong* owner;
    int64_t myBufferNumber = -1;
    std::vector<int64_t> ChildBufferNumbers;
    std::vector<Key> ChildKeys;
    std::vector<std::shared_ptr<BplusNode>> MaterializedChildNodes;
    int indexInParent = -1;

    BplusNode(BplusTreeLong* owner, bool isLeaf);

    // A new, dirty node; with a parent and an index >= 0 it is attached there
    // as the loaded child and takes the buffer number stored at that index.
    static std::shared_ptr<BplusNode> Create(BplusTreeLong* owner, BplusNode* parent, int indexInParent, bool isLeaf);

    void Clear();
    void Destroy();
    void Soil();

    void LoadFromBuffer(int64_t bufferNumber);
    // Decodes a node buffer. A damaged one throws: a bad kind, a key byte
    // count out of range, a key after a gap, keys not in ascending order, or
    // an inner node's child without a key.
    void Load(const std::vector<uint8_t>& buffer);
    void Dump(std::vector<uint8_t>& buffer) const;
    void DumpToBuffer(int64_t buffernumber);
    int64_t DumpToFreshBuffer();
    void Free();
    int64_t Invalidate(bool destroyRoot);

    std::shared_ptr<BplusNode> MaterializeNodeAtIndex(int myposition);
    std::shared_ptr<BplusNode> FirstChild();
    void Reparent(BplusNode* newParent, int ParentIndex);
    void reParentAllChildren();
    void CheckIfTerminal();
    int64_t makeRoot();
    static std::shared_ptr<BplusNode> BinaryRoot(const std::shared_ptr<BplusNode>& LeftNode, const std::string& key,
                                                 const std::shared_ptr<BplusNode>& RightNode, BplusTreeLong* owner);

    int SizeInUse() const;
    static bool KeyOK(const std::string& key, const BplusTreeLong* owner);
    int FindAtOrNextPosition(const std::string& CompareKey, bool LookPastOnly) const;
    int FindAtOrNextPositionInLeaf(const std::string& CompareKey, std::shared_ptr<BplusNode>& inLeaf, bool LookPastOnly);
    bool FindMatch(const std::string& CompareKey, int64_t& ValueFound);
    Key FindNextKey(const std::string& CompareKey);
    void TraverseToFollowingKey(int atIndex, std::shared_ptr<BplusNode>& FoundInLeaf, Key& KeyFound);
    std::string LeastKey();

    // Insertion and deletion (BplusNodeEdit.cpp).
    Key Insert(const std::string& key, int64_t position, Key& splitString, std::shared_ptr<BplusNode>& splitNode);
    Key InsertLeaf(const std::string& key, int64_t position, Key& splitString, std::shared_ptr<BplusNode>& splitNode);
    void PrepareForSplit();
    Key Delete(const std::string& key, bool& MergeMe);
    Key DeleteLeaf(const std::string& key, bool& MergeMe);
    static void Merge(const std::shared_ptr<BplusNode>& left, const std::string& KeyBetween,
                      const std::shared_ptr<BplusNode>& right, Key& rightLeastKey, bool& DeleteRight);
    static void MergeLeaves(const std::shared_ptr<BplusNode>& left, const std::shared_ptr<BplusNode>& right,
                            bool& DeleteRight);

private:
    // Takes a node that left the tree (absorbed or emptied) out of the
    // tree's bookkeeping of loaded nodes.
    void dropFromTree();
    // Removes one key and one child of an inner node, closing both gaps.
    void removeKeyAndChild(int keyIndex, int childIndex);
    int slotOffset(int slot) const;
};

} // namespace Treewright
