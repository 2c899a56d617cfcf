#pragma once

#include <string>
#include <string_view>

// Nicknames are plain text wherever they come from (the registration, the
// boards other players write).
class Nickname {
public:
    static constexpr size_t kMaxCodePoints = 20;

    // Drops invalid UTF-8 and control characters (U+0000-U+001F,
    // U+007F-U+009F), trims white space at both ends and cuts the rest to
    // kMaxCodePoints code points.
    static std::string clean(std::string_view text);
};
