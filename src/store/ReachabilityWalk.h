#pragma once

#include "store/FreeListCheck.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Treewright {

class BplusTreeLong;
class LinkedFile;

// The walk over a whole store when it is opened: every node from the root,
// every value's block chain, and both free lists. It proves that no two
// users share a node buffer or a block and that every value lies inside the
// block file, and it finds what a crash left neither used nor free.
class ReachabilityWalk {
public:
    struct Unused {
        std::vector<int64_t> nodeBuffers;
        std::vector<int64_t> blocks;
    };

    // Walks the committed store; each free list counts up to its cut, if it
    // has one (FindFreeListCut). Reads only. Damage throws the store's exception: a node or
    // block outside its file, cut short, reached twice or on a free list; a
    // node that does not decode or whose keys leave its parent's bounds; an
    // inner node missing a child; a chain that does not match its length.
    // Returns the node buffers and blocks that nothing uses.
    static Unused walk(BplusTreeLong& tree, LinkedFile& blocks, const std::optional<FreeListCheck::Cut>& treeCut,
                       const std::optional<FreeListCheck::Cut>& blockCut);
};

} // namespace Treewright
