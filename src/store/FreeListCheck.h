#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Treewright {

// Finds where a stored free list (a stack threaded through its entries)
// stops being trustworthy: an entry out of range, seen before, or not marked
// free. Used on opening, where a crash may have left a stale list head.
class FreeListCheck {
public:
    struct Cut {
        int64_t previous; // last good entry, -1 when the head itself is bad
        int64_t bad;      // the first bad entry
    };

    // Walks from `head` over entries 0 .. count - 1; `readFree` reads one
    // entry's next number and tells whether the entry is marked free.
    static std::optional<Cut> find(int64_t head, int64_t count,
                                   const std::function<bool(int64_t entry, int64_t& next)>& readFree);
};

} // namespace Treewright
