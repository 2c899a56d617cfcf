#pragma once

#include "online/Backend.h"
#include "online/Future.h"
#include "online/Query.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace online {

class Database;

// A place in a database tree (a path) with an optional order and limit.
// Cheap to copy; every call is asynchronous and returns a Future.
//
// A segment refused by the path rules (Path::checkSegment), or a path deeper
// than Path::kMaxDepth, makes the reference invalid: it is logged once, and
// every call on it or on references made from it fails without sending.
class Reference {
public:
    Reference() = default;
    Reference(std::shared_ptr<Database> database, std::vector<std::string> path);

    // The child at one segment.
    Reference child(std::string_view segment) const;
    // child() of each "/"-separated segment of `path` in turn ("" gives this
    // reference); every segment is checked like child()'s.
    Reference childPath(std::string_view path) const;
    // The children ordered by the value of their child `name` (one segment).
    Reference orderByChild(std::string_view name) const;
    Reference orderByKey() const;
    Reference limitToFirst(int count) const;
    Reference limitToLast(int count) const;

    // Reads the node (ordered and limited by the query).
    Future get() const;
    // Replaces the node with `value`; null or an empty object removes it.
    Future set(const Json& value) const;
    // set() of a JSON text; a text that does not parse fails the call.
    Future setRawJson(const std::string& json) const;
    Future remove() const;
    // Runs `fn` on the node's current value and writes its answer as one
    // atomic step (see TransactionFn).
    Future runTransaction(TransactionFn fn) const;

    bool valid() const { return error_.empty() && database_ != nullptr; }
    const std::string& error() const { return error_; }
    // The last segment ("" for the root).
    std::string key() const;
    const std::vector<std::string>& segments() const { return path_; }
    std::string path() const;
    const Query& query() const { return query_; }

private:
    Future refused() const;

    std::shared_ptr<Database> database_;
    std::vector<std::string> path_;
    Query query_;
    std::string error_;
};

} // namespace online
