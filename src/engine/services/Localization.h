#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Texts by key in the player's language (docs/localization.md).
//
// The language is the int preference "language": 0 English, 1 Russian,
// 2 Ukrainian. While the preference is unset the language follows the
// system language (Application::systemLanguage); nothing is written until
// someone sets it. The tables are every JSON file in
// resources/localization/ of every content root, read by load() (the
// engine calls it at start) and merged; each file holds
// {"key": ["English", "Russian", "Ukrainian"], ...}. Safe to call from any
// thread.
class Localization {
public:
    enum Language { English = 0, Russian = 1, Ukrainian = 2 };
    static constexpr const char* kLanguagePreference = "language";
    // Folder of the tables inside resources/.
    static constexpr const char* kFolder = "localization";

    // The current language: the preference "language" when set (any int,
    // as stored), else languageOfSystem().
    static int language();
    // Stores `language` as the preference "language".
    static void setLanguage(int language);
    // The system language as a language number: Russian 1, Ukrainian 2,
    // anything else 0.
    static int languageOfSystem();

    // Reads and merges the tables of every content root, replacing what was
    // loaded before. Files are read root by root (committed content first),
    // by file name within a root. A key that a second file defines again is
    // logged as a warning naming both files, and the first text stays. A file
    // that is not valid JSON, or an entry that is not a list of three
    // strings, is logged as an error and skipped.
    static void load();
    // Same, from the given files in this order (tests).
    static void loadFiles(const std::vector<std::filesystem::path>& files);
    // Forgets every table and which missing keys were logged.
    static void clear();

    // The text of `key` in the current language. A language outside 0..2
    // gives the English text. A key no table holds gives the key itself and
    // logs a warning the first time it is asked for.
    static std::string text(const std::string& key);
    // The text of `key` in `language` (same fall-backs).
    static std::string text(const std::string& key, int language);
    // True when some table holds `key`.
    static bool has(const std::string& key);
    // Every key of the tables, sorted.
    static std::vector<std::string> keys();
};

} // namespace engine
