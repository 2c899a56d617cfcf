#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace online {

// The rules for one segment of a database path. A segment addresses exactly
// one child: it is non-empty valid UTF-8 of at most kMaxSegmentBytes bytes,
// holds none of ". $ # [ ] /" and no control byte (0-31, 127). A path has at
// most kMaxDepth segments. Member names inside written values follow the
// same rule, since they become segments too.
class Path {
public:
    static constexpr size_t kMaxSegmentBytes = 768;
    static constexpr size_t kMaxDepth = 32;

    // True when `segment` is allowed; otherwise sets `why` to a short reason.
    static bool checkSegment(std::string_view segment, std::string& why);
    static bool isValidUtf8(std::string_view text);
    // The segments joined by "/" ("" for the root).
    static std::string join(const std::vector<std::string>& segments);
    // `text` as a JSON string literal, safe to put into a log line.
    static std::string quoted(std::string_view text);
};

} // namespace online
