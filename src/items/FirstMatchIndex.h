#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The position of the first entry of a list that has a given key, built once
// so that "the first entry whose ..." lookups need no scan. Lookups take a
// string_view and allocate nothing.
class FirstMatchIndex {
public:
    // Records `position` for `key` unless an earlier position holds it.
    void add(std::string_view key, size_t position) { positions_.try_emplace(std::string(key), position); }

    std::optional<size_t> find(std::string_view key) const
    {
        auto it = positions_.find(key);
        if (it == positions_.end())
            return std::nullopt;
        return it->second;
    }

    void clear() { positions_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> positions_;
};
