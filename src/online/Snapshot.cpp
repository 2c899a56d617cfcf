/*
 * Gives access to the result of a read as a key and a JSON value. child and children build new
 * snapshots that hold their own copies, so they stay usable after the parent is gone.
 */
#include "online/Snapshot.h"

#include "online/Value.h"

namespace online {

Snapshot::Snapshot(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}

std::string Snapshot::valueText() const
{
    return Value::text(value_);
}

std::string Snapshot::rawJson() const
{
    return value_.dump();
}

Snapshot Snapshot::child(const std::string& path) const
{
    const Json* node = &value_;
    std::string last;
    size_t start = 0;
    // With "a/b" the turns look up "a" and then "b". The "<=" gives an empty path one turn with an
    // empty name, and makes a trailing slash ask for an empty last name.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        last = path.substr(start, end - start);
        if (node->is_object()) {
            auto found = node->find(last);
            if (found == node->end())
                return Snapshot(last, Json());
            node = &*found;
        } else if (node->is_array()) {
            size_t index = 0;
            try {
                size_t used = 0;
                index = std::stoul(last, &used);
                // stoul stops at the first non-digit, so "1x" would pass as 1 without this test.
                // Text without a number, or one too large, throws and counts as absent.
                if (used != last.size())
                    return Snapshot(last, Json());
            } catch (const std::exception&) {
                return Snapshot(last, Json());
            }
            if (index >= node->size())
                return Snapshot(last, Json());
            node = &(*node)[index];
        } else {
            return Snapshot(last, Json());
        }
        start = end + 1;
    }
    return Snapshot(last, *node);
}

std::vector<Snapshot> Snapshot::children() const
{
    std::vector<Snapshot> list;
    if (value_.is_object()) {
        // Follows the order in which the object holds its members.
        for (auto it = value_.begin(); it != value_.end(); ++it)
            list.emplace_back(it.key(), it.value());
    } else if (value_.is_array()) {
        for (size_t i = 0; i < value_.size(); ++i)
            list.emplace_back(std::to_string(i), value_[i]);
    }
    return list;
}

} // namespace online
