#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules for promo-code names typed by a player. A name becomes a path
// segment of the shared database, so only a small plain alphabet passes.
class PromocodeNames {
public:
    // A new code's name: white space trimmed, ASCII letters upper-cased, then
    // 4 to 16 of A-Z, 0-9, "-", "_" with at least one letter. None otherwise.
    static std::optional<std::string> forCreation(std::string_view typed);
    // A code to redeem: trimmed and upper-cased the same way, then 1 to 32 of
    // A-Z, 0-9, "-", "_". None otherwise.
    static std::optional<std::string> forRedemption(std::string_view typed);
    // Trims ASCII white space and upper-cases ASCII letters (nothing else).
    static std::string normalize(std::string_view typed);
};
