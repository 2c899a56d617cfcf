/*
 * Checks a store by keeping one of three states for every node buffer and block. The free lists
 * are marked first, then the tree is walked from the root with an explicit stack, and the values
 * in each leaf claim their block chains. A claim that meets FREE or USED throws, which also stops
 * the walk on a tree with a loop. Whatever is still UNSEEN at the end is returned as unused.
 */
#include "store/ReachabilityWalk.h"

#include "store/BplusNode.h"
#include "store/BplusTreeException.h"
#include "store/BplusTreeLong.h"
#include "store/LinkedFile.h"
#include "store/LinkedFileException.h"

#include <functional>
#include <optional>
#include <string>

namespace Treewright {
namespace {

enum Use : uint8_t { UNSEEN, USED, FREE };

// A node still to visit, with the key range its ancestors allow; an empty side has no limit.
struct Bounds {
    int64_t buffer;
    std::optional<std::string> low;  // every key is at or above it
    std::optional<std::string> high; // every key is below it
};

// Marks a free list's entries up to its cut (the last good entry), or all
// of them when it has none.
void markFree(int64_t head, const std::optional<FreeListCheck::Cut>& cut, std::vector<Use>& use,
              const std::function<int64_t(int64_t)>& nextOf)
{
    // The first entry is already bad, so nothing on this list counts as free.
    if (cut && cut->previous == -1)
        return;
    // Entries index `use` directly, so those up to the cut must be in range. With the list 7, 3, 9
    // and a cut after 3, 7 and 3 become FREE and the link of 3 is not followed; 9 stays UNSEEN.
    for (int64_t entry = head; entry != -1; entry = nextOf(entry)) {
        use[entry] = FREE;
        if (cut && entry == cut->previous)
            return;
    }
}

void claimNode(std::vector<Use>& use, int64_t buffer)
{
    if (buffer < 0 || buffer >= static_cast<int64_t>(use.size()))
        throw BplusTreeException("node buffer " + std::to_string(buffer) + " lies outside the tree file");
    if (use[buffer] == FREE)
        throw BplusTreeException("node buffer " + std::to_string(buffer) + " is in use and on the free list");
    if (use[buffer] == USED)
        throw BplusTreeException("node buffer " + std::to_string(buffer) + " is reached twice");
    use[buffer] = USED;
}

void claimChain(LinkedFile& blocks, std::vector<Use>& use, const std::string& key, int64_t head)
{
    // Blocks are marked one at a time, so a block that repeats within one chain fails like one
    // shared by two values.
    for (int64_t block : blocks.ChainOf(head)) {
        if (use[block] == FREE)
            throw LinkedFileException("the value of \"" + key + "\" lies in the free list (block " +
                                      std::to_string(block) + ")");
        if (use[block] == USED)
            throw LinkedFileException("the value of \"" + key + "\" shares block " + std::to_string(block));
        use[block] = USED;
    }
}

void checkBounds(const BplusNode& node, const Bounds& bounds, int used)
{
    for (int i = 0; i < used; ++i) {
        const std::string& key = *node.ChildKeys[i];
        if ((bounds.low && key < *bounds.low) || (bounds.high && !(key < *bounds.high)))
            throw BplusTreeException("key \"" + key + "\" of node " + std::to_string(bounds.buffer) +
                                     " lies outside its parent's bounds");
    }
}

std::vector<int64_t> unseen(const std::vector<Use>& use)
{
    std::vector<int64_t> numbers;
    for (size_t i = 0; i < use.size(); ++i)
        if (use[i] == UNSEEN)
            numbers.push_back(static_cast<int64_t>(i));
    return numbers;
}

} // namespace

ReachabilityWalk::Unused ReachabilityWalk::walk(BplusTreeLong& tree, LinkedFile& blocks,
                                                const std::optional<FreeListCheck::Cut>& treeCut,
                                                const std::optional<FreeListCheck::Cut>& blockCut)
{
    BufferFile& nodes = tree.bufferFile();
    std::vector<Use> nodeUse(nodes.nextBufferNumber(), UNSEEN);
    std::vector<Use> blockUse(blocks.blockCount(), UNSEEN);
    // Just enough of a free node to follow the list: one byte, then the number of the next free
    // buffer.
    std::vector<uint8_t> freeHead(1 + BufferFile::LONGSTORAGE, 0);
    markFree(tree.freeListHead(), treeCut, nodeUse, [&](int64_t buffer) {
        nodes.getBuffer(buffer, freeHead, 0, static_cast<int>(freeHead.size()));
        return BufferFile::RetrieveLong(freeHead, 1);
    });
    markFree(blocks.freeListHead(), blockCut, blockUse, [&](int64_t block) {
        uint8_t type = 0;
        int64_t next = -1;
        blocks.readBlockHeader(block, type, next);
        return next;
    });

    std::vector<Bounds> pending;
    if (tree.rootBuffer() != BplusTreeLong::NULLBUFFERNUMBER)
        pending.push_back({tree.rootBuffer(), std::nullopt, std::nullopt});
    std::vector<uint8_t> bytes(tree.nodeBufferSize(), 0);
    // One scratch node serves the whole walk. Each Load replaces its content, so the pending
    // bounds hold their own copies of the keys.
    std::shared_ptr<BplusNode> node = BplusNode::Create(&tree, nullptr, -1, true);
    while (!pending.empty()) {
        Bounds bounds = std::move(pending.back());
        pending.pop_back();
        claimNode(nodeUse, bounds.buffer);
        if (!nodes.isWhole(bounds.buffer))
            throw BplusTreeException("node buffer " + std::to_string(bounds.buffer) + " is cut short");
        nodes.getBuffer(bounds.buffer, bytes, 0, tree.nodeBufferSize());
        node->Load(bytes);
        int used = node->SizeInUse();
        checkBounds(*node, bounds, used);
        if (node->isLeaf) {
            // In a leaf, slot i holds the head block of the value of key i, not a child node.
            for (int i = 0; i < used; ++i)
                claimChain(blocks, blockUse, *node->ChildKeys[i], node->ChildBufferNumbers[i]);
            continue;
        }
        // An inner node has one child more than keys. With keys "d" and "m", child 0 holds keys
        // below "d", child 1 from "d" to below "m", child 2 from "m" on; the outer two also
        // inherit this node's own limits.
        for (int i = 0; i <= used; ++i) {
            int64_t child = node->ChildBufferNumbers[i];
            if (child == BplusTreeLong::NULLBUFFERNUMBER) {
                // Without keys there is just slot 0, and it may be empty.
                if (used == 0)
                    continue;
                throw BplusTreeException("inner node " + std::to_string(bounds.buffer) + " has no child " +
                                         std::to_string(i));
            }
            pending.push_back({child, i == 0 ? bounds.low : node->ChildKeys[i - 1],
                               i == used ? bounds.high : node->ChildKeys[i]});
        }
    }
    return {unseen(nodeUse), unseen(blockUse)};
}

} // namespace Treewright
