#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Deployment settings: endpoints, keys and links, never literals in code.
//
// Layers, later ones winning: content/settings.json, then settings.json in
// the persistent data folder, then "--set key=value" overrides from the
// command line. Values are strings; the files hold one JSON object of
// string (or number/bool) members. Secret values are never logged.
// content/settings.json names every setting the program reads; an override
// of a key that no file names is set, with a warning.
class Settings {
public:
    // Loads the layers; a missing file is skipped, a malformed one is logged.
    static void load(const std::filesystem::path& contentPath,
                     const std::filesystem::path& dataPath,
                     const std::vector<std::string>& overrides);

    static std::string get(const std::string& key, const std::string& defaultValue = "");
    static bool getBool(const std::string& key, bool defaultValue);
    static int getInt(const std::string& key, int defaultValue);
    static bool has(const std::string& key);
    // Tests and the command line: set one value.
    static void set(const std::string& key, const std::string& value);
    static void clear();
};

} // namespace engine
