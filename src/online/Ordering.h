#pragma once

#include "online/Json.h"
#include "online/Query.h"

#include <string>
#include <string_view>
#include <vector>

namespace online {

// The one order of children that both backings give.
//
// By key (and for plain reads): keys that are 32-bit integers in canonical
// decimal come first, numerically ("9" before "10"), then all other keys by
// their bytes. By a child's value: missing or null first, then false, true,
// numbers ascending, strings by bytes, objects; ties by key. Limits apply
// after ordering: limitToFirst keeps the first n, limitToLast the last n.
class Ordering {
public:
    static bool keyLess(std::string_view a, std::string_view b);
    // -1, 0 or 1 in the order of child values above.
    static int compareValues(const StoredJson* a, const StoredJson* b);
    // The keys of `node`'s children in the query's order, limits applied.
    // A node that is not an object has no children.
    static std::vector<std::string> orderedKeys(const StoredJson& node, const Query& query);
    // True for a canonical decimal 32-bit integer ("0", "-7", not "07").
    static bool isIntegerKey(std::string_view key, long long* value = nullptr);
};

} // namespace online
