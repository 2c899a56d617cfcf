/*
 * Verifies a store by visiting everything reachable in it and counting the visits, and reads a
 * store's contents into a map. The check starts at the root, descends through inner nodes to the
 * leaves and follows each leaf value's block chain, then walks the two free lists. These steps
 * share two sets of counters, one per node buffer and one per block, so a second visit throws
 * whether it comes from the tree, a chain or a free list. The first exception becomes the returned
 * text; after the walks, counters still at zero reveal leaks.
 */
#include "StoreChecker.h"

#include "store/BplusNode.h"

#include <optional>
#include <stdexcept>

using Treewright::BplusNode;
using Treewright::BplusTreeBytes;
using Treewright::BplusTreeLong;
using Treewright::LinkedFile;

namespace {

struct Walk {
    BplusTreeLong& tree;
    LinkedFile& blocks;
    std::vector<int> nodeUse;
    std::vector<int> blockUse;
    // Stays -1 until the first leaf is reached, whose depth the later leaves must match.
    int leafDepth = -1;

    std::shared_ptr<BplusNode> load(int64_t buffer)
    {
        // The range check comes first because the number indexes nodeUse. The count is raised
        // before any child is visited, so a child that points back to an ancestor throws instead
        // of recursing without end.
        if (buffer < 0 || buffer >= static_cast<int64_t>(nodeUse.size()))
            throw std::runtime_error("node buffer out of range " + std::to_string(buffer));
        if (++nodeUse[buffer] > 1)
            throw std::runtime_error("node buffer used twice " + std::to_string(buffer));
        std::vector<uint8_t> bytes(tree.nodeBufferSize(), 0);
        tree.bufferFile().getBuffer(buffer, bytes, 0, tree.nodeBufferSize());
        auto node = BplusNode::Create(&tree, nullptr, -1, true);
        node->Load(bytes);
        return node;
    }

    void useBlock(int64_t block)
    {
        if (block < 0 || block >= static_cast<int64_t>(blockUse.size()))
            throw std::runtime_error("block out of range " + std::to_string(block));
        if (++blockUse[block] > 1)
            throw std::runtime_error("block used twice " + std::to_string(block));
    }

    void chain(int64_t head)
    {
        std::vector<uint8_t> value = blocks.GetChunk(head);
        int payload = blocks.payloadSize();
        // The head block gives 4 payload bytes to the value's length, so it holds payload - 4
        // bytes of the value, and the rest is divided by a full payload, rounded up. With a
        // payload of 64, 100 bytes need 1 + (100 - 60 + 63) / 64 = 2 blocks.
        int64_t expected = value.size() <= static_cast<size_t>(payload - 4)
                               ? 1
                               : 1 + (static_cast<int64_t>(value.size()) - (payload - 4) + payload - 1) / payload;
        int64_t current = head;
        int64_t count = 0;
        // A chain that loops ends here too, since useBlock throws on the second visit.
        while (current != -1) {
            useBlock(current);
            uint8_t type = 0;
            int64_t next = -1;
            blocks.readBlockHeader(current, type, next);
            if (type != (count == 0 ? LinkedFile::HEAD : LinkedFile::BODY))
                throw std::runtime_error("block of wrong type in chain " + std::to_string(current));
            ++count;
            current = next;
        }
        if (count != expected)
            throw std::runtime_error("chain of " + std::to_string(count) + " blocks for " +
                                     std::to_string(value.size()) + " bytes");
    }

    void subtree(int64_t buffer, const std::optional<std::string>& low, const std::optional<std::string>& high,
                 int depth, bool isRoot)
    {
        std::shared_ptr<BplusNode> node = load(buffer);
        int used = node->SizeInUse();
        for (int i = used; i < node->Size; ++i)
            if (node->ChildKeys[i])
                throw std::runtime_error("key after a gap in node " + std::to_string(buffer));
        for (int i = 0; i < used; ++i) {
            const std::string& key = *node->ChildKeys[i];
            if (i > 0 && !(*node->ChildKeys[i - 1] < key))
                throw std::runtime_error("keys out of order in node " + std::to_string(buffer));
            // Bounds are half open: a key equal to low belongs to this subtree, one equal to high
            // does not.
            if ((low && key < *low) || (high && !(key < *high)))
                throw std::runtime_error("key outside its bounds in node " + std::to_string(buffer));
        }
        // Size / 2 rounds down, so a node of size 5 needs 2 keys; the root and nodes smaller than
        // 4 are exempt.
        if (!isRoot && node->Size >= 4 && used < node->Size / 2)
            throw std::runtime_error("node " + std::to_string(buffer) + " less than half full");
        if (node->isLeaf) {
            if (leafDepth < 0)
                leafDepth = depth;
            if (leafDepth != depth)
                throw std::runtime_error("leaves at different depths");
            for (int i = 0; i < used; ++i)
                chain(node->ChildBufferNumbers[i]);
            return;
        }
        if (used == 0 && !isRoot)
            throw std::runtime_error("inner node without keys " + std::to_string(buffer));
        // There is one child more than there are keys: with keys g and p, child 0 takes keys below
        // g, child 1 from g up to but not including p, and child 2 from p on.
        for (int i = 0; i <= used; ++i) {
            std::optional<std::string> childLow = i == 0 ? low : node->ChildKeys[i - 1];
            std::optional<std::string> childHigh = i == used ? high : node->ChildKeys[i];
            subtree(node->ChildBufferNumbers[i], childLow, childHigh, depth + 1, false);
        }
        for (int i = used + 1; i <= node->Size; ++i)
            if (node->ChildBufferNumbers[i] != -1)
                throw std::runtime_error("child number after the last key in node " + std::to_string(buffer));
    }

    void freeNodes()
    {
        for (int64_t buffer = tree.freeListHead(); buffer != -1;) {
            if (buffer < 0 || buffer >= static_cast<int64_t>(nodeUse.size()))
                throw std::runtime_error("free node buffer out of range " + std::to_string(buffer));
            if (++nodeUse[buffer] > 1)
                throw std::runtime_error("free node buffer also used " + std::to_string(buffer));
            // Nine bytes cover the kind byte and the 8-byte number of the next free buffer.
            std::vector<uint8_t> head(9, 0);
            tree.bufferFile().getBuffer(buffer, head, 0, 9);
            if (head[0] != BplusTreeLong::FREE)
                throw std::runtime_error("free list holds a used buffer " + std::to_string(buffer));
            buffer = Treewright::BufferFile::RetrieveLong(head, 1);
        }
    }

    void freeBlocks()
    {
        for (int64_t block = blocks.freeListHead(); block != -1;) {
            useBlock(block);
            uint8_t type = 0;
            int64_t next = -1;
            blocks.readBlockHeader(block, type, next);
            if (type != LinkedFile::FREE)
                throw std::runtime_error("free list holds a used block " + std::to_string(block));
            block = next;
        }
    }
};

} // namespace

std::string StoreChecker::check(BplusTreeBytes& store, bool allowLeaks)
{
    BplusTreeLong& tree = store.treeFile();
    LinkedFile& blocks = store.blockFile();
    Walk walk{tree, blocks, std::vector<int>(tree.bufferFile().nextBufferNumber(), 0),
              std::vector<int>(blocks.blockCount(), 0)};
    try {
        if (tree.rootBuffer() != -1)
            walk.subtree(tree.rootBuffer(), std::nullopt, std::nullopt, 0, true);
        walk.freeNodes();
        walk.freeBlocks();
    } catch (const std::exception& fault) {
        return fault.what();
    }
    // Double use has already thrown, so a count here is 0 or 1.
    if (!allowLeaks) {
        for (size_t i = 0; i < walk.nodeUse.size(); ++i)
            if (walk.nodeUse[i] == 0)
                return "node buffer neither used nor free " + std::to_string(i);
        for (size_t i = 0; i < walk.blockUse.size(); ++i)
            if (walk.blockUse[i] == 0)
                return "block neither used nor free " + std::to_string(i);
    }
    return "";
}

std::map<std::string, std::vector<uint8_t>> StoreChecker::contents(BplusTreeBytes& store)
{
    std::map<std::string, std::vector<uint8_t>> all;
    // The loop tests for a missing key, not an empty one, so the empty string as a key does not
    // end it.
    for (auto key = store.FirstKey(); key; key = store.NextKey(*key))
        all[*key] = store.Get(*key);
    return all;
}
