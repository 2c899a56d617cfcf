#pragma once

#include <string>
#include <string_view>

// Culture-independent letter case: only ASCII letters change, every other
// byte (UTF-8 text included) stays as it is.
class TextCase {
public:
    static std::string lower(std::string_view text);
    // Each word (a run of letters, digits and non-ASCII bytes) gets an upper-
    // case first letter and lower-case others, except a word whose letters
    // are all upper case, which stays as it is ("VHS", "V2").
    static std::string title(std::string_view text);
};
