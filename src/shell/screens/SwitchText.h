#pragma once

#include <optional>
#include <string>

// How the remote switches' texts parse, in the invariant form.
class SwitchText {
public:
    // A whole decimal 32-bit integer ("5", "-2"); none for anything else.
    static std::optional<int> integer(const std::string& text);
    // "true" or "false" in any letter case; none for anything else.
    static std::optional<bool> boolean(const std::string& text);
};
