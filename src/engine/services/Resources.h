#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Resources by path, inside "resources" of each content root
// (Application::contentRoots(), committed content first).
//
// A resource path is relative, uses "/" and has no extension
// ("smallGuns/ak47_redline", "InventoryItems"); the loader tries the
// extensions it is given in order. Paths come partly from other players
// (item keys in promo codes), so a path that is empty, absolute, holds a
// ".." or "." segment, a backslash, a NUL or another control character is
// refused and logged, and resolves to nothing.
class Resources {
public:
    // True when `path` is a safe relative resource path (see above).
    static bool isSafePath(std::string_view path);

    // The file for `path` with the first extension that exists, in the first
    // root that has one, or none.
    static std::optional<std::filesystem::path> resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions);

    // A text resource (".json", ".txt", ".bytes" tried in that order).
    static std::optional<std::string> loadText(std::string_view path);

    // A text resource parsed as JSON; a parse error is logged and gives none.
    static std::optional<nlohmann::json> loadJson(std::string_view path);

    // Reads any file as text; none when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& file);
};

} // namespace engine
