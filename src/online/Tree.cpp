/*
 * Keeps the whole database as one stored-form object, where arrays are objects with number keys.
 * Reads find a node and convert it to read form; writes go through put, which creates missing
 * parents and removes emptied ones. The root stays an object throughout, and an empty one stands
 * for an empty tree.
 */
#include "online/Tree.h"

#include "online/Ordering.h"
#include "online/Value.h"

namespace online {

// The result points into root_, so do not keep it across a put or replaceRoot.
const StoredJson* Tree::find(const std::vector<std::string>& path) const
{
    const StoredJson* node = &root_;
    for (const std::string& segment : path) {
        if (!node->is_object())
            return nullptr;
        auto found = node->find(segment);
        if (found == node->end())
            return nullptr;
        node = &*found;
    }
    return node;
}

namespace {
// Removes path[depth..] below `node`; true when `node` is left empty.
bool removeBelow(StoredJson& node, const std::vector<std::string>& path, size_t depth)
{
    if (!node.is_object())
        return false;
    // The path must not be empty here; put deals with the root before it calls this.
    auto found = node.find(path[depth]);
    if (found == node.end())
        return false;
    // Emptied parents go as the recursion returns: removing a/b from {"a":{"b":1}} empties "a",
    // which is then erased too.
    if (depth + 1 == path.size() || removeBelow(*found, path, depth + 1))
        node.erase(found);
    return node.empty();
}
} // namespace

void Tree::put(const std::vector<std::string>& path, const StoredJson& value)
{
    if (path.empty()) {
        replaceRoot(value);
        return;
    }
    if (value.is_null()) {
        removeBelow(root_, path, 0);
        return;
    }
    StoredJson* node = &root_;
    for (const std::string& segment : path) {
        if (!node->is_object())
            *node = StoredJson::object();
        // A missing member is created as null, and the next turn makes it an object if the path
        // goes on.
        node = &(*node)[segment];
    }
    *node = value;
}

void Tree::put(const std::vector<std::string>& path, const Json& normalized)
{
    put(path, Value::toStored(normalized));
}

void Tree::replaceRoot(StoredJson root)
{
    root_ = root.is_object() ? std::move(root) : StoredJson::object();
}

Snapshot Tree::read(const std::vector<std::string>& path, const Query& query) const
{
    std::string key = path.empty() ? "" : path.back();
    const StoredJson* node = find(path);
    // An empty object, such as the root of an empty tree, reads as a node that does not exist.
    if (!node || (node->is_object() && node->empty()))
        return Snapshot(key, Json());
    if (query.plain())
        return Snapshot(key, Value::readForm(*node));
    return Snapshot(key, Value::readForm(*node, Ordering::orderedKeys(*node, query)));
}

Result Tree::transact(const std::vector<std::string>& path, const TransactionFn& fn)
{
    Snapshot current = read(path, Query{});
    std::optional<Json> next = fn(current.value());
    Result result;
    result.ok = true;
    if (!next) {
        result.snapshot = current;
        return result;
    }
    Json stored;
    // Checked before put, so a refused value leaves the tree unchanged.
    if (!Value::normalize(*next, stored, result.error))
        return Result::failure("transaction value refused: " + result.error);
    put(path, stored);
    result.committed = true;
    // Read back so that the snapshot shows the node as stored, without the members that
    // normalising dropped.
    result.snapshot = read(path, Query{});
    return result;
}

} // namespace online
