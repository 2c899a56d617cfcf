/*
 * Follows a stored free list from its head and stops at the first entry that cannot belong to it.
 */
#include "store/FreeListCheck.h"

#include <set>

namespace Treewright {

std::optional<FreeListCheck::Cut> FreeListCheck::find(int64_t head, int64_t count,
                                                      const std::function<bool(int64_t, int64_t&)>& readFree)
{
    std::set<int64_t> seen;
    int64_t previous = -1;
    for (int64_t current = head; current != -1;) {
        int64_t next = -1;
        // The range test comes first, so readFree gets only numbers in range. For 3 -> 5 -> 3 the
        // second insert of 3 fails, giving Cut{5, 3}.
        bool usable = current >= 0 && current < count && seen.insert(current).second && readFree(current, next);
        if (!usable)
            return Cut{previous, current};
        previous = current;
        current = next;
    }
    return std::nullopt;
}

} // namespace Treewright
