#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as codepoints, for measuring and drawing text.
class Utf8 {
public:
    // The codepoints of `text`; each byte of an invalid, overlong, surrogate
    // or cut-short sequence becomes U+FFFD.
    static std::u32string decode(std::string_view text);
};

} // namespace engine
