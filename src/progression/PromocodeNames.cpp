/*
 * Cleans up a typed promo-code name and accepts or refuses it. Both entry points run normalize and
 * then check, differing in the length limits and in whether a letter is required.
 */
#include "progression/PromocodeNames.h"

namespace {
bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Expects a normalized name: lower-case letters are refused here. "1234" has no letter, so it
// fails for creation but passes for redemption.
std::optional<std::string> check(std::string name, size_t shortest, size_t longest, bool needsLetter)
{
    if (name.size() < shortest || name.size() > longest)
        return std::nullopt;
    bool letter = false;
    for (char c : name) {
        if (!isNameCharacter(c))
            return std::nullopt;
        letter = letter || (c >= 'A' && c <= 'Z');
    }
    if (needsLetter && !letter)
        return std::nullopt;
    return name;
}
} // namespace

std::string PromocodeNames::normalize(std::string_view typed)
{
    // Bytes outside ASCII aren't trimmed or changed; check refuses them later. " my-code1 "
    // becomes "MY-CODE1".
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!typed.empty() && space(typed.front()))
        typed.remove_prefix(1);
    while (!typed.empty() && space(typed.back()))
        typed.remove_suffix(1);
    std::string name(typed);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::optional<std::string> PromocodeNames::forCreation(std::string_view typed)
{
    return check(normalize(typed), 4, 16, true);
}

std::optional<std::string> PromocodeNames::forRedemption(std::string_view typed)
{
    return check(normalize(typed), 1, 32, false);
}
