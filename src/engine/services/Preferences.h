#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

// The preferences store: string keys with an int, float or string value.
//
// One process-wide store, kept in the file "preferences.json" of the
// persistent data folder. Reads are typed: asking for a key under another
// type than it holds gives the default. Writes are in memory until a save;
// the frame loop saves at the end of every frame in which a value changed
// (saveIfDirty), and at quit. A save writes a temporary file, flushes and
// syncs it, and renames it over the old one, so a crash leaves either the
// old or the new file, never a broken one.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // The process-wide store. Until open() is called it is an empty store
    // bound to no file (saves do nothing).
    static Preferences& instance();

    // Binds the store to `file` and loads it. A missing file gives an empty
    // store; an unreadable or malformed one is logged and gives an empty
    // store (the broken file is kept aside as file + ".broken").
    void open(const std::filesystem::path& file);
    // Unbinds and empties the store without saving.
    void close();

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    // Raises the int counter `key` by `amount` and returns its new value, in
    // one step under the store's lock: the way every layer bumps a counter
    // such as "ActionsMaded". A missing key, or one that holds another type,
    // counts from 0; the sum stops at the int range instead of wrapping.
    int increment(const std::string& key, int amount = 1);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file now (atomically). Returns false, and logs, on failure.
    bool save();
    // Saves when something changed since the last save.
    bool saveIfDirty();
    bool dirty() const;

    // Each change since open() bumps this; tests use it to see writes.
    unsigned long changeCount() const;

private:
    void set(const std::string& key, Value value);

    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    unsigned long changes_ = 0;
};

} // namespace engine
