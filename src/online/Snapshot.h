#pragma once

#include "online/Json.h"

#include <string>
#include <vector>

namespace online {

// What a read gave for one node: its key and its value in read form. The
// children of a query's answer come in the query's order; others by key.
class Snapshot {
public:
    Snapshot() = default;
    Snapshot(std::string key, Json value);

    // False when the node holds nothing.
    bool exists() const { return !value_.is_null(); }
    // The node's own key ("" for the root).
    const std::string& key() const { return key_; }
    const Json& value() const { return value_; }
    // The value's text form (see Value::text).
    std::string valueText() const;
    // The value as compact JSON ("null" when the node does not exist).
    std::string rawJson() const;
    // The child at a relative path ("a" or "a/b"); an empty snapshot when absent.
    Snapshot child(const std::string& path) const;
    bool hasChild(const std::string& path) const { return child(path).exists(); }
    // The children in order (array elements under the keys "0".."n-1").
    std::vector<Snapshot> children() const;

private:
    std::string key_;
    Json value_;
};

} // namespace online
