/*
 * Serves database calls from one in-memory tree and mirrors it to a file. The constructor loads
 * the file if there is one; set() and a committed transaction() change the tree and raise dirty_,
 * and flush() writes the whole tree when dirty_ is up. These calls hold the mutex for their full
 * length.
 */
#include "online/LocalBackend.h"

#include "online/Value.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"

#include <fstream>
#include <sstream>

namespace online {

LocalBackend::LocalBackend(std::filesystem::path folder)
{
    if (!folder.empty()) {
        file_ = folder / kFileName;
        load();
    }
}

void LocalBackend::load()
{
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec))
        return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file is read like any written value, so a hand-made file (arrays,
    // nulls) is held to the same rules.
    Json root = Json::parse(text.str(), nullptr, false);
    Json normalized;
    std::string error;
    // The parser is told not to throw, so broken text arrives as a discarded value. That, a root
    // that is not an object, and content that normalize() refuses all lead to the move aside
    // below.
    if (!root.is_discarded() && root.is_object() && Value::normalize(root, normalized, error)) {
        tree_.replaceRoot(Value::toStored(normalized));
        return;
    }
    std::filesystem::path aside = file_;
    aside += ".damaged-" + std::to_string(engine::Clock::utcTicks());
    std::filesystem::rename(file_, aside, ec);
    engine::Log::warning("online: the local database file " + file_.string() + " is damaged; moved aside to " +
                         aside.filename().string() + (ec ? " (rename failed: " + ec.message() + ")" : "") +
                         ", starting empty");
}

Result LocalBackend::get(const std::vector<std::string>& path, const Query& query)
{
    std::lock_guard lock(mutex_);
    Result result;
    result.ok = true;
    result.snapshot = tree_.read(path, query);
    return result;
}

Result LocalBackend::set(const std::vector<std::string>& path, const Json& value)
{
    std::lock_guard lock(mutex_);
    tree_.put(path, value);
    dirty_ = true;
    Result result;
    result.ok = true;
    return result;
}

Result LocalBackend::transaction(const std::vector<std::string>& path, const TransactionFn& fn)
{
    std::lock_guard lock(mutex_);
    Result result = tree_.transact(path, fn);
    // An abort leaves dirty_ as it was, which may still be raised by an earlier write of the same
    // batch.
    if (result.committed)
        dirty_ = true;
    return result;
}

bool LocalBackend::flush(std::string& error)
{
    std::lock_guard lock(mutex_);
    if (!dirty_ || file_.empty())
        return true;
    if (!engine::AtomicFile::write(file_, tree_.root().dump(), error)) {
        error = "could not save " + file_.string() + ": " + error;
        return false;
    }
    // Cleared only after a successful write; after a failed one the next flush tries again, even
    // if its batch held only reads.
    dirty_ = false;
    return true;
}

} // namespace online
