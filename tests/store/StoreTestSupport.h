/*
 * Helpers for the store's tests that build expected byte strings, cut pieces out of them and
 * capture exception texts. The byte builders return new vectors, so their results can be nested
 * and compared directly.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Bytes written as text: "kZmbf" for ASCII, or hex pairs "FF FF".
inline std::vector<uint8_t> ascii(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Spaces are skipped between pairs, so "0A FF" and "0AFF" both give 10, 255. Text that is not hex
// makes std::stoi throw.
inline std::vector<uint8_t> hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size() + 1 && i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

inline std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Unchecked: from + count must not exceed bytes.size().
inline std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    return std::vector<uint8_t>(bytes.begin() + from, bytes.begin() + from + count);
}

// The message of the Exception that `action` throws, or "(no exception)".
template <typename Exception>
std::string messageOf(const std::function<void()>& action)
{
    // An exception of another type is not caught here and reaches the caller.
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "(no exception)";
}
