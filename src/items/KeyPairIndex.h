/*
 * Finds a position by two keys in two steps, a hash map on the first key leading to a
 * FirstMatchIndex on the second, so the pairs "ab", "c" and "a", "bc" stay distinct.
 */
#pragma once

#include "items/FirstMatchIndex.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// FirstMatchIndex over a pair of keys (a weapon key and a skin key).
class KeyPairIndex {
public:
    void add(std::string_view first, std::string_view second, size_t position)
    {
        auto it = byFirst_.find(first);
        if (it == byFirst_.end())
            it = byFirst_.emplace(std::string(first), FirstMatchIndex()).first;
        it->second.add(second, position);
    }

    std::optional<size_t> find(std::string_view first, std::string_view second) const
    {
        auto it = byFirst_.find(first);
        if (it == byFirst_.end())
            return std::nullopt;
        return it->second.find(second);
    }

    void clear() { byFirst_.clear(); }

private:
    // Together with std::equal_to<>, is_transparent lets find() take a string_view without
    // building a std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, FirstMatchIndex, Hash, std::equal_to<>> byFirst_;
};
