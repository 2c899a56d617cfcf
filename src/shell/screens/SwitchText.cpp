/*
 * Turns a switch's text into a value or into nothing, so a caller can tell bad text from 0 or
 * false.
 */
#include "shell/screens/SwitchText.h"

#include <algorithm>
#include <charconv>

std::optional<int> SwitchText::integer(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "5x" ends before the end and is
    // refused.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<bool> SwitchText::boolean(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}
