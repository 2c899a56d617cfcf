/*
 * Turns resource paths without extension into files under the content roots and reads them whole.
 * loadJson builds on loadText, which builds on resolve and readFile; each passes an empty optional
 * on, so a caller gets a value only when every step worked.
 */
#include "engine/services/Resources.h"

#include "engine/services/Application.h"
#include "engine/services/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace engine {

bool Resources::isSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    // unsigned char keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and so
    // as control characters.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    size_t start = 0;
    // The <= gives a trailing slash its own empty segment: for "a/" start reaches 2, the size, the
    // segment is "" and the path is refused. For "a" start also becomes 2, past the size of 1, and
    // the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions)
{
    if (!isSafePath(path)) {
        Log::error("Refused the resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // With an error code, a candidate that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    // Roots are the outer loop, so an earlier root's .txt wins over a later root's .json.
    for (const std::filesystem::path& root : Application::contentRoots()) {
        std::filesystem::path base = root / "resources" / std::string(path);
        for (std::string_view ext : extensions) {
            std::filesystem::path candidate = base;
            // += appends plain text, so a dot in the name survives: "v1.2" becomes "v1.2.json".
            candidate += std::string(ext);
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::readFile(const std::filesystem::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return text;
}

std::optional<std::string> Resources::loadText(std::string_view path)
{
    std::optional<std::filesystem::path> file = resolve(path, {".json", ".txt", ".bytes"});
    if (!file)
        return std::nullopt;
    return readFile(*file);
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path)
{
    std::optional<std::string> text = loadText(path);
    if (!text)
        return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::error("The resource \"" + std::string(path) + "\" is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

} // namespace engine
