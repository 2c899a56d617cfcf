/*
 * Keeps one process-wide map of text settings, merged from two JSON files and a list of key=value
 * overrides. load() builds the new map apart and moves it in under the lock, so a lookup from
 * another thread meets the old set or the new one, never a half-merged one. It replaces the whole
 * map, so values given earlier through set() are gone afterwards. The typed getters fetch the text
 * through get() and parse it on each call.
 */
#include "engine/services/Settings.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <mutex>

namespace engine {

namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

SettingsState& state()
{
    static SettingsState s;
    return s;
}

// Writes the file's members over those already in `into`; keys the file does not name keep their
// value, which is how a later layer wins.
void loadLayer(const std::filesystem::path& file, std::map<std::string, std::string>& into)
{
    std::optional<std::string> text = Resources::readFile(file);
    if (!text)
        return;
    // The false turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("The settings file " + file.string() + " is not a JSON object; it is ignored");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            into[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            into[key] = value.dump();
        else
            Log::warning("The setting \"" + key + "\" in " + file.string() + " is not a text, number or flag");
    }
}

} // namespace

void Settings::load(const std::filesystem::path& contentPath,
                    const std::filesystem::path& dataPath,
                    const std::vector<std::string>& overrides)
{
    std::map<std::string, std::string> values;
    loadLayer(contentPath / "settings.json", values);
    // An empty data path would leave just "settings.json", looked up in the working directory.
    if (!dataPath.empty())
        loadLayer(dataPath / "settings.json", values);
    // The files name every setting the program reads, so an override of
    // another key is most likely a typing slip.
    const std::map<std::string, std::string> known = values;
    for (const std::string& item : overrides) {
        size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) {
            Log::warning("Ignored the setting override \"" + item.substr(0, eq) + "\": expected key=value");
            continue;
        }
        const std::string key = item.substr(0, eq);
        if (!known.contains(key))
            Log::warning("The setting override \"" + key + "\" names no known setting (" +
                         (contentPath / "settings.json").string() + " lists them); it is set anyway");
        // The split is at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets it to empty
        // text. When a key is given twice, the last one wins.
        values[key] = item.substr(eq + 1);
    }
    std::lock_guard lock(state().mutex);
    state().values = std::move(values);
}

std::string Settings::get(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard lock(state().mutex);
    auto it = state().values.find(key);
    return it == state().values.end() ? defaultValue : it->second;
}

bool Settings::getBool(const std::string& key, bool defaultValue)
{
    // get() takes the lock itself, so it must not be held here. A missing key reads as empty text
    // and ends in the default, as does any other spelling, such as "True" or "yes".
    std::string value = get(key, "");
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    return defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue)
{
    std::string value = get(key, "");
    int out = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The whole text must be one int in range: "12px", " 12" and "+12" all give the default.
    if (ec != std::errc() || end != value.data() + value.size() || value.empty())
        return defaultValue;
    return out;
}

bool Settings::has(const std::string& key)
{
    std::lock_guard lock(state().mutex);
    return state().values.count(key) != 0;
}

void Settings::set(const std::string& key, const std::string& value)
{
    std::lock_guard lock(state().mutex);
    state().values[key] = value;
}

void Settings::clear()
{
    std::lock_guard lock(state().mutex);
    state().values.clear();
}

} // namespace engine
