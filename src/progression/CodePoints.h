#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 text as code points, with the few character classes the nickname
// rules need. Lower-casing covers Latin, Latin-1, Latin Extended-A and
// Cyrillic, without the process locale.
class CodePoints {
public:
    // The code points of `text`; an invalid byte sequence gives U+FFFD when
    // `keepInvalid`, else it is dropped.
    static std::vector<char32_t> decode(std::string_view text, bool keepInvalid = true);
    static std::string encode(const std::vector<char32_t>& points);
    static char32_t lower(char32_t point);
    // Letters of any script, digits, "_" and combining marks.
    static bool isWordCharacter(char32_t point);
    static bool isSpace(char32_t point);
};
