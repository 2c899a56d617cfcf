/*
 * Turns JSON tables into one map from key to three texts and looks texts up in it. Loading
 * collects the files in a fixed order, merges them into a fresh map and then swaps that map in
 * under the lock, so a lookup sees the old set or the new one. The chosen language lives in the
 * preferences, not here, and is read again on each lookup that names no language.
 */
#include "engine/services/Localization.h"

#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

namespace engine {

namespace {

struct Entry {
    // Indexed by Language: English, Russian, Ukrainian.
    std::array<std::string, 3> texts;
    // The file that supplied the texts, named in the warning when another file repeats the key.
    std::string file;
};

struct Tables {
    std::mutex mutex;
    std::map<std::string, Entry> entries;
    // Keys already warned about, so a text asked for every frame logs once.
    std::set<std::string> reportedMissing;
};

Tables& tables()
{
    static Tables t;
    return t;
}

// Adds the entries of one file; the caller holds the lock.
void mergeFile(std::map<std::string, Entry>& entries, const std::filesystem::path& file)
{
    const std::string name = file.string();
    // A file that cannot be read or parsed adds nothing; entries merged from earlier files stay.
    std::optional<std::string> text = Resources::readFile(file);
    if (!text) {
        Log::error("Cannot read the localization table " + name);
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::error("The localization table " + name + " is not valid JSON: " + e.what());
        return;
    }
    // A list or a bare number is valid JSON too, but has no keys to merge.
    if (!doc.is_object()) {
        Log::error("The localization table " + name + " is not a JSON object");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // The size is tested here because the three elements are read by index below.
        bool wellFormed = value.is_array() && value.size() == 3 &&
                          std::all_of(value.begin(), value.end(), [](const auto& t) { return t.is_string(); });
        if (!wellFormed) {
            Log::error("Skipped the localization key \"" + key + "\" in " + name +
                       ": it is not a list of three texts (English, Russian, Ukrainian)");
            continue;
        }
        // The first definition wins, which makes the order of the files matter.
        auto found = entries.find(key);
        if (found != entries.end()) {
            Log::warning("The localization key \"" + key + "\" of " + name + " is already defined in " +
                         found->second.file + "; the first one is kept");
            continue;
        }
        Entry entry{{value[0].get<std::string>(), value[1].get<std::string>(), value[2].get<std::string>()}, name};
        entries.emplace(key, std::move(entry));
    }
}

} // namespace

int Localization::languageOfSystem()
{
    const std::string& system = Application::systemLanguage();
    if (system == "Russian")
        return Russian;
    if (system == "Ukrainian")
        return Ukrainian;
    return English;
}

int Localization::language()
{
    // The system language is only a default passed in and is not stored, so a later change of it
    // still shows while the preference is unset.
    return Preferences::instance().getInt(kLanguagePreference, languageOfSystem());
}

void Localization::setLanguage(int language)
{
    // Changes the value in memory only; it reaches the disk when the preferences are next saved.
    Preferences::instance().setInt(kLanguagePreference, language);
}

void Localization::load()
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const std::filesystem::path& root : Application::contentRoots()) {
        std::filesystem::path folder = root / "resources" / kFolder;
        std::vector<std::filesystem::path> inRoot;
        // With an error code the iterator does not throw: a root without this folder ends the loop
        // at once and adds no files.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json" && it->is_regular_file(ec))
                inRoot.push_back(it->path());
        ec.clear();
        // Directory order is unspecified. Sorting within a root makes the winner of a duplicate
        // key repeatable and keeps the order of the roots.
        std::sort(inRoot.begin(), inRoot.end());
        files.insert(files.end(), inRoot.begin(), inRoot.end());
    }
    loadFiles(files);
}

void Localization::loadFiles(const std::vector<std::filesystem::path>& files)
{
    // Filled without holding the lock, so lookups go on with the old tables while files are read.
    std::map<std::string, Entry> entries;
    for (const std::filesystem::path& file : files)
        mergeFile(entries, file);
    std::lock_guard lock(tables().mutex);
    tables().entries = std::move(entries);
    // A key still missing after a reload is warned about once more.
    tables().reportedMissing.clear();
}

void Localization::clear()
{
    std::lock_guard lock(tables().mutex);
    tables().entries.clear();
    tables().reportedMissing.clear();
}

std::string Localization::text(const std::string& key)
{
    return text(key, language());
}

std::string Localization::text(const std::string& key, int language)
{
    // A unique_lock, because the missing-key path releases it before logging.
    std::unique_lock lock(tables().mutex);
    auto found = tables().entries.find(key);
    // Numbers outside the three languages use the English slot: 7 and -1 both read texts[0].
    if (found != tables().entries.end())
        return found->second.texts[language >= 0 && language <= 2 ? language : English];
    // insert reports true only when the key was not yet in the set, that is, on the first miss.
    bool first = tables().reportedMissing.insert(key).second;
    lock.unlock();
    if (first)
        Log::warning("No localization text for the key \"" + key + "\"");
    // Returning the key keeps the caller going and shows on screen which text is missing.
    return key;
}

bool Localization::has(const std::string& key)
{
    std::lock_guard lock(tables().mutex);
    return tables().entries.count(key) != 0;
}

std::vector<std::string> Localization::keys()
{
    std::lock_guard lock(tables().mutex);
    std::vector<std::string> result;
    // std::map iterates in key order, so the result needs no sorting.
    for (const auto& [key, entry] : tables().entries)
        result.push_back(key);
    return result;
}

} // namespace engine
