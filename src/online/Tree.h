#pragma once

#include "online/Backend.h"
#include "online/Json.h"
#include "online/Query.h"
#include "online/Snapshot.h"

#include <string>
#include <vector>

namespace online {

// A JSON tree in memory with the database's rules: the store of the local
// backing (and of the tests' loopback server). Not thread-safe by itself.
class Tree {
public:
    // The node at `path`, or null when there is none.
    const StoredJson* find(const std::vector<std::string>& path) const;
    // Replaces the node at `path` with a stored-form value; null removes it
    // and every parent it leaves empty. A scalar on the way becomes an object.
    void put(const std::vector<std::string>& path, const StoredJson& value);
    void put(const std::vector<std::string>& path, const Json& normalized);
    // The node at `path` ordered and limited by `query`.
    Snapshot read(const std::vector<std::string>& path, const Query& query) const;
    // Runs `fn` on the node and writes its answer (see TransactionFn).
    Result transact(const std::vector<std::string>& path, const TransactionFn& fn);

    const StoredJson& root() const { return root_; }
    // A stored-form object (or null for an empty tree).
    void replaceRoot(StoredJson root);

private:
    StoredJson root_ = StoredJson::object();
};

} // namespace online
