/*
 * Sorts the children of a node and applies a query's limits. orderedKeys() collects the keys,
 * sorts them with keyLess() or, for a child query, by compareValues() on the chosen member with
 * keyLess() breaking ties, then cuts the list. The comparisons rest on isIntegerKey(), which
 * splits integer keys from text keys, and on rank(), which puts the value types in order.
 */
#include "online/Ordering.h"

#include <algorithm>
#include <climits>

namespace online {

bool Ordering::isIntegerKey(std::string_view key, long long* value)
{
    size_t start = key.starts_with('-') ? 1 : 0;
    size_t digits = key.size() - start;
    // Ten digits are enough for 2147483648 and keep the number built below well inside long long;
    // a lone "-" has no digits and stops here.
    if (digits == 0 || digits > 10)
        return false;
    // One spelling per number: "0" passes, while "07" and "-0" count as text. Two different
    // integer keys thus never compare equal in keyLess().
    if (key[start] == '0' && (digits > 1 || start == 1))
        return false;
    long long number = 0;
    for (size_t i = start; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
        number = number * 10 + (key[i] - '0');
    }
    if (start == 1)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    if (value)
        *value = number;
    return true;
}

bool Ordering::keyLess(std::string_view a, std::string_view b)
{
    long long x = 0, y = 0;
    bool aInt = isIntegerKey(a, &x);
    bool bInt = isIntegerKey(b, &y);
    // An integer goes before text, and integers compare as numbers: "10", "a", "9" and "-1" sort
    // as -1, 9, 10, a.
    if (aInt != bInt)
        return aInt;
    if (aInt)
        return x < y;
    return a < b;
}

namespace {
int rank(const StoredJson* value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_boolean())
        return value->get<bool>() ? 2 : 1;
    if (value->is_number())
        return 3;
    if (value->is_string())
        return 4;
    return 5;
}

int compareNumbers(const StoredJson& a, const StoredJson& b)
{
    if (a.is_number_float() || b.is_number_float()) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
        // Stored integers fit int64; an unsigned one only appears above it.
        if (a.is_number_unsigned() && b.is_number_unsigned()) {
            auto x = a.get<uint64_t>(), y = b.get<uint64_t>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return a.is_number_unsigned() ? 1 : -1;
    }
    auto x = a.get<int64_t>(), y = b.get<int64_t>();
    return x < y ? -1 : (y < x ? 1 : 0);
}
} // namespace

int Ordering::compareValues(const StoredJson* a, const StoredJson* b)
{
    int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 3)
        return compareNumbers(*a, *b);
    if (ra == 4) {
        const auto& x = a->get_ref<const std::string&>();
        const auto& y = b->get_ref<const std::string&>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Null, false, true and objects are settled by rank alone, so two objects count as equal
    // whatever they hold.
    return 0;
}

std::vector<std::string> Ordering::orderedKeys(const StoredJson& node, const Query& query)
{
    std::vector<std::string> keys;
    if (!node.is_object())
        return keys;
    keys.reserve(node.size());
    for (auto it = node.begin(); it != node.end(); ++it)
        keys.push_back(it.key());
    if (query.order == Query::Order::Child) {
        std::vector<std::pair<const StoredJson*, std::string>> rows;
        rows.reserve(keys.size());
        for (const std::string& key : keys) {
            const StoredJson& child = node.at(key);
            // Stays null when the child is not an object or lacks the member, and such rows rank
            // lowest. With a=20, b=20, c missing and d="5", the order is c, a, b, d.
            const StoredJson* value = nullptr;
            if (child.is_object()) {
                auto found = child.find(query.child);
                if (found != child.end())
                    value = &*found;
            }
            rows.emplace_back(value, key);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
            int order = compareValues(x.first, y.first);
            if (order != 0)
                return order < 0;
            return keyLess(x.second, y.second);
        });
        for (size_t i = 0; i < rows.size(); ++i)
            keys[i] = std::move(rows[i].second);
    } else {
        std::sort(keys.begin(), keys.end(), [](const std::string& x, const std::string& y) { return keyLess(x, y); });
    }
    if (query.limitToFirst && static_cast<size_t>(std::max(0, *query.limitToFirst)) < keys.size())
        keys.resize(std::max(0, *query.limitToFirst));
    // Works on what limitToFirst left: of a, b, c, d, first 3 and then last 1 gives c. A limit of
    // 0 or less erases everything.
    if (query.limitToLast && static_cast<size_t>(std::max(0, *query.limitToLast)) < keys.size())
        keys.erase(keys.begin(), keys.end() - std::max(0, *query.limitToLast));
    return keys;
}

} // namespace online
