/*
 * Keeps typed values in memory and saves them as one JSON file, either at once through save or on
 * a background thread through saveSoon. mutex_ guards the values and flags and is held only
 * briefly; writeMutex_ lets one file operation run at a time. Where both are needed, writeMutex_
 * is taken first. dirty_ marks changes not yet handed to a write, while pending_ and writing_
 * follow the background write that flush waits for.
 */
#include "engine/services/Preferences.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <system_error>

namespace engine {

// File form: one JSON object; each member is a key and holds an object with
// exactly one of "int", "float" or "string".

Preferences& Preferences::instance()
{
    static Preferences prefs;
    return prefs;
}

Preferences::~Preferences()
{
    {
        // Set under the lock so that the writer cannot test its condition, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The writer finishes a pending save before it ends, and the join waits for that.
    if (writer_.joinable())
        writer_.join();
}

void Preferences::open(const std::filesystem::path& file)
{
    // Lets a queued save reach the old file before file_ changes. Changes for which no save was
    // requested are dropped when the values are replaced.
    flush();
    std::lock_guard write(writeMutex_);
    std::map<std::string, Value> loaded;
    std::optional<std::string> text = Resources::readFile(file);
    // A file that cannot be read gives empty preferences without a message.
    if (text) {
        try {
            nlohmann::json doc = nlohmann::json::parse(*text);
            if (!doc.is_object())
                throw std::runtime_error("not a JSON object");
            // {"int": 3} loads as the int 3. A member that is a bare 3 matches no branch, so it is
            // logged and skipped while the others still load.
            for (auto& [key, entry] : doc.items()) {
                if (entry.contains("int") && entry["int"].is_number_integer())
                    loaded[key] = entry["int"].get<int>();
                else if (entry.contains("float") && entry["float"].is_number())
                    loaded[key] = entry["float"].get<float>();
                else if (entry.contains("string") && entry["string"].is_string())
                    loaded[key] = entry["string"].get<std::string>();
                else
                    Log::warning("Skipped the preference \"" + key + "\": it has no int, float or string value");
            }
        } catch (const std::exception& e) {
            Log::error("The preferences file " + file.string() + " is damaged (" + e.what() +
                       "); it is kept as .broken and the preferences start empty");
            std::error_code ec;
            // Moved aside so that the next save does not overwrite it. The error code form does
            // not throw if the rename fails.
            std::filesystem::rename(file, std::filesystem::path(file.string() + ".broken"), ec);
            loaded.clear();
        }
    }
    // Taken only after reading and parsing, so getters see the old values until the new set is
    // complete.
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    file_ = file;
    dirty_ = false;
}

void Preferences::close()
{
    flush();
    std::lock_guard write(writeMutex_);
    std::lock_guard lock(mutex_);
    values_.clear();
    // With no file set, later saves write nothing and still succeed; values then live in memory
    // only.
    file_.clear();
    dirty_ = false;
}

int Preferences::getInt(const std::string& key, int defaultValue) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Types are not converted: a key stored as the float 2 gives the default here.
    if (it == values_.end() || !std::holds_alternative<int>(it->second))
        return defaultValue;
    return std::get<int>(it->second);
}

float Preferences::getFloat(const std::string& key, float defaultValue) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second))
        return defaultValue;
    return std::get<float>(it->second);
}

std::string Preferences::getString(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return defaultValue;
    return std::get<std::string>(it->second);
}

// Replaces a value of any type and counts as a change even when the new value equals the old one.
void Preferences::set(const std::string& key, Value value)
{
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
    dirty_ = true;
    ++changes_;
}

void Preferences::setInt(const std::string& key, int value) { set(key, value); }
void Preferences::setFloat(const std::string& key, float value) { set(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { set(key, value); }

int Preferences::increment(const std::string& key, int amount)
{
    std::lock_guard lock(mutex_);
    // Creates a missing key. A value that is not an int counts as 0 and is replaced by one.
    // Reading and storing under one lock keeps parallel increments from losing a step.
    Value& value = values_[key];
    const long long current = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
    // Added as long long and then clamped: 2147483647 plus 1 stays 2147483647 instead of
    // overflowing.
    const long long sum = std::clamp<long long>(current + amount, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
    value = static_cast<int>(sum);
    dirty_ = true;
    ++changes_;
    return static_cast<int>(sum);
}

bool Preferences::hasKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void Preferences::deleteKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    // Removing a key that is absent changes nothing and causes no save.
    if (values_.erase(key)) {
        dirty_ = true;
        ++changes_;
    }
}

void Preferences::deleteAll()
{
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = true;
    ++changes_;
}

// The caller must hold writeMutex_ and not mutex_. The first keeps an older snapshot from landing
// after a newer one and two writes from sharing the temporary file; the second is locked in here.
bool Preferences::writeCurrent()
{
    std::string text;
    std::filesystem::path file;
    {
        std::lock_guard lock(mutex_);
        if (file_.empty()) {
            dirty_ = false;
            return true;
        }
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [key, value] : values_) {
            if (std::holds_alternative<int>(value))
                doc[key] = {{"int", std::get<int>(value)}};
            else if (std::holds_alternative<float>(value))
                doc[key] = {{"float", std::get<float>(value)}};
            else
                doc[key] = {{"string", std::get<std::string>(value)}};
        }
        // The text is built under the lock and written after its release, so a slow disk does not
        // hold up getters and setters.
        text = doc.dump(1);
        file = file_;
        // Cleared together with the snapshot, not after the write, so a change made during the
        // write marks the values dirty again.
        dirty_ = false;
    }
    std::string error;
    if (!AtomicFile::write(file, text, error)) {
        Log::error("Cannot save the preferences to " + file.string() + ": " + error);
        std::lock_guard lock(mutex_);
        // The values did not reach the disk, so the next saveIfDirty tries again.
        dirty_ = true;
        return false;
    }
    return true;
}

bool Preferences::save()
{
    std::lock_guard write(writeMutex_);
    {
        // This write takes in whatever a pending background one would.
        std::lock_guard lock(mutex_);
        pending_ = false;
    }
    const bool ok = writeCurrent();
    {
        std::lock_guard lock(mutex_);
        lastFailed_ = !ok;
    }
    // Clearing pending_ above may be what a waiting flush needs, so it is woken.
    done_.notify_all();
    return ok;
}

void Preferences::saveSoon()
{
    {
        std::lock_guard lock(mutex_);
        if (file_.empty()) {
            dirty_ = false;
            return;
        }
        // Cleared when the save is requested, so saveIfDirty does not queue the same change twice;
        // a failed write sets it again.
        dirty_ = false;
        // A flag, not a count: several requests made before the writer wakes become one write with
        // the latest values.
        pending_ = true;
        // The thread starts with the first request and serves the later ones too.
        if (!writer_.joinable())
            writer_ = std::thread(&Preferences::runWriter, this);
    }
    wake_.notify_one();
}

void Preferences::runWriter()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Waking without a pending save means stopping. Testing pending_ first lets a last save go
        // out before the thread ends.
        if (!pending_)
            return;
        pending_ = false;
        // Changed under the same lock as pending_, so flush cannot find both false before the
        // write has begun.
        writing_ = true;
        // Released before writeMutex_ is taken: save and open lock in the opposite order, so
        // holding it could deadlock, and writeCurrent needs it too.
        lock.unlock();
        bool ok = false;
        {
            std::lock_guard write(writeMutex_);
            ok = writeCurrent();
        }
        lock.lock();
        writing_ = false;
        lastFailed_ = !ok;
        done_.notify_all();
    }
}

bool Preferences::flush()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_ && !writing_; });
    // Reports the latest finished write, even if it ended before this call. flush only waits; it
    // does not save changes for which no save was requested.
    return !lastFailed_;
}

void Preferences::saveIfDirty()
{
    // dirty() has released the lock by the time saveSoon takes it.
    if (dirty())
        saveSoon();
}

bool Preferences::dirty() const
{
    std::lock_guard lock(mutex_);
    return dirty_;
}

unsigned long Preferences::changeCount() const
{
    // Grows with changes made through the setters, increment and the delete calls; open and close
    // leave it as it is.
    std::lock_guard lock(mutex_);
    return changes_;
}

} // namespace engine
