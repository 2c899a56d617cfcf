#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace engine {

// The preferences store: string keys with an int, float or string value.
//
// One process-wide store, kept in the file "preferences.json" of the
// persistent data folder. Reads are typed: asking for a key under another
// type than it holds gives the default. Writes are in memory until a save.
// A save writes a temporary file, syncs it, and renames it over the old one,
// so a crash leaves either the old or the new file, never a broken one.
//
// save() writes on the calling thread, for callers that need the values on
// disk before they go on. saveSoon() hands the write to the store's own
// writer thread, which always writes the values as they are when it starts;
// asks made meanwhile fold into one later write. The frame loop asks for
// one at the end of every frame in which a value changed (saveIfDirty), and
// saves at quit; a process killed outright loses at most the last moment.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // The process-wide store. Until open() is called it is an empty store
    // bound to no file (saves do nothing).
    static Preferences& instance();

    Preferences() = default;
    // Finishes the writes already asked for, then stops the writer thread.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Binds the store to `file` and loads it. A missing file gives an empty
    // store; an unreadable or malformed one is logged and gives an empty
    // store (the broken file is kept aside as file + ".broken"). Writes
    // asked for on the file bound before finish first.
    void open(const std::filesystem::path& file);
    // Unbinds and empties the store without saving anything more; writes
    // already asked for finish first.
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

    // Writes the file now, on the calling thread (atomically). Returns
    // false, and logs, on failure; the store then stays dirty.
    bool save();
    // Asks the writer thread to write the file and returns at once. A failed
    // write is logged and leaves the store dirty, so the next ask retries.
    void saveSoon();
    // Asks for a write (saveSoon) when something changed since the last one.
    void saveIfDirty();
    bool dirty() const;
    // Waits until every write asked for so far is done. Returns false when
    // the last one failed.
    bool flush();

    // Each change since open() bumps this; tests use it to see writes.
    unsigned long changeCount() const;

private:
    void set(const std::string& key, Value value);
    // Writes the values as they are now; the caller holds writeMutex_.
    bool writeCurrent();
    void runWriter();

    // Lock order: writeMutex_ before mutex_.
    std::mutex writeMutex_; // one write of the file at a time
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    unsigned long changes_ = 0;

    // The writer thread's state, under mutex_.
    std::thread writer_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool pending_ = false; // a write asked for and not yet started
    bool writing_ = false; // the writer thread is in a write
    bool lastFailed_ = false;
    bool stopping_ = false;
};

} // namespace engine
