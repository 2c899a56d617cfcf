/*
 * Describes a place in the database and turns calls on it into work for the backend. Navigation
 * and query methods copy the reference and change the copy, so a chain leaves its starting point
 * as it was. The first error stays in error_ and travels with each copy. A call tests valid()
 * first and answers with a failed Future when that is false; otherwise it captures the path and
 * its other inputs by value and passes a lambda to Database::submit, which supplies the Backend.
 */
#include "online/Reference.h"

#include "online/Database.h"
#include "online/Path.h"
#include "online/Value.h"

#include "engine/services/Log.h"

namespace online {

Reference::Reference(std::shared_ptr<Database> database, std::vector<std::string> path)
    : database_(std::move(database)), path_(std::move(path))
{
}

Reference Reference::child(std::string_view segment) const
{
    Reference next = *this;
    // Order and limits belong to the node they were set on, so a child starts with a plain query.
    // Set them after the last child() of a chain.
    next.query_ = Query{};
    // An invalid reference hands on its first error without logging it again.
    if (!error_.empty())
        return next;
    std::string why;
    if (!Path::checkSegment(segment, why)) {
        next.error_ = "refused path segment " + Path::quoted(segment) + " under \"" + path() + "\": " + why;
        engine::Log::warning("online: " + next.error_);
        return next;
    }
    // The test comes before the append, so a path of 32 segments still passes and a 33rd is
    // refused.
    if (path_.size() >= Path::kMaxDepth) {
        next.error_ = "path under \"" + path() + "\" deeper than " + std::to_string(Path::kMaxDepth) + " segments";
        engine::Log::warning("online: " + next.error_);
        return next;
    }
    next.path_.emplace_back(segment);
    return next;
}

Reference Reference::childPath(std::string_view path) const
{
    Reference ref = *this;
    if (path.empty())
        return ref;
    size_t start = 0;
    for (;;) {
        // "a/b" becomes child("a") and then child("b"). A leading, doubled or trailing slash
        // yields an empty segment, which the path rules refuse.
        size_t end = path.find('/', start);
        ref = ref.child(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return ref;
        start = end + 1;
    }
}

Reference Reference::orderByChild(std::string_view name) const
{
    Reference next = *this;
    std::string why;
    if (error_.empty() && !Path::checkSegment(name, why)) {
        next.error_ = "refused order child " + Path::quoted(name) + ": " + why;
        engine::Log::warning("online: " + next.error_);
    }
    next.query_.order = Query::Order::Child;
    next.query_.child = std::string(name);
    return next;
}

Reference Reference::orderByKey() const
{
    Reference next = *this;
    next.query_.order = Query::Order::Key;
    next.query_.child.clear();
    return next;
}

Reference Reference::limitToFirst(int count) const
{
    Reference next = *this;
    // A negative count becomes 0, which is still a limit: plain() is false from then on.
    next.query_.limitToFirst = std::max(0, count);
    return next;
}

Reference Reference::limitToLast(int count) const
{
    Reference next = *this;
    next.query_.limitToLast = std::max(0, count);
    return next;
}

std::string Reference::key() const
{
    return path_.empty() ? "" : path_.back();
}

std::string Reference::path() const
{
    return Path::join(path_);
}

Future Reference::refused() const
{
    // A default-built reference has no database, so the pointer is tested before use; that case
    // reports "no database" even if error_ is set.
    std::weak_ptr<ClientThread> thread = database_ ? database_->thread() : std::weak_ptr<ClientThread>();
    return Future::failed(database_ ? error_ : "no database", thread);
}

Future Reference::get() const
{
    if (!valid())
        return refused();
    return database_->submit([path = path_, query = query_](Backend& backend) { return backend.get(path, query); },
                             false);
}

Future Reference::set(const Json& value) const
{
    if (!valid())
        return refused();
    Json stored;
    std::string error;
    // The value is checked before submit, so a refused one fails here with its reason and the
    // backend is not called.
    if (!Value::normalize(value, stored, error)) {
        engine::Log::warning("online: value for \"" + path() + "\" refused: " + error);
        return Future::failed("value refused: " + error, database_->thread());
    }
    return database_->submit(
        [path = path_, stored = std::move(stored)](Backend& backend) { return backend.set(path, stored); }, true);
}

Future Reference::setRawJson(const std::string& json) const
{
    if (!valid())
        return refused();
    // The third argument turns exceptions off: bad text gives a discarded value instead of a
    // throw.
    Json value = Json::parse(json, nullptr, false);
    if (value.is_discarded()) {
        engine::Log::warning("online: raw JSON for \"" + path() + "\" does not parse");
        return Future::failed("raw JSON does not parse", database_->thread());
    }
    return set(value);
}

Future Reference::remove() const
{
    return set(Json());
}

Future Reference::runTransaction(TransactionFn fn) const
{
    if (!valid())
        return refused();
    return database_->submit(
        [path = path_, fn = std::move(fn)](Backend& backend) {
            // An exception from the step becomes a failed Result, so it does not escape through
            // submit.
            try {
                return backend.transaction(path, fn);
            } catch (const std::exception& e) {
                return Result::failure(std::string("transaction step failed: ") + e.what());
            }
        },
        true);
}

} // namespace online
