/*
 * Converts values between three shapes. normalize checks a caller's value and drops what counts as
 * nothing, toStored turns arrays into objects with number keys, and readForm goes back, making
 * arrays again where the keys allow it. A value is normalised before toStored, which does no
 * checks of its own. All three recurse through nested values, and text gives a value as plain
 * text.
 */
#include "online/Value.h"

#include "online/Ordering.h"
#include "online/Path.h"

#include <cmath>

namespace online {

namespace {
// Handles one value and calls itself for its members. out is assigned only on success, so a
// failure leaves it as it was and puts the reason in error.
bool normalizeInto(const Json& value, Json& out, std::string& error, int depth)
{
    if (depth > Value::kMaxDepth) {
        error = "value nested deeper than " + std::to_string(Value::kMaxDepth) + " levels";
        return false;
    }
    if (value.is_number_float()) {
        // JSON has no form for NaN or infinity.
        if (!std::isfinite(value.get<double>())) {
            error = "number is not finite";
            return false;
        }
        out = value.get<double>();
        return true;
    }
    // Must come before the signed test, which is true for unsigned numbers as well.
    // 9223372036854775807 is the largest that passes; one more would not fit int64_t.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            error = "integer outside the 64-bit range";
            return false;
        }
        out = static_cast<int64_t>(value.get<uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_string()) {
        if (!Path::isValidUtf8(value.get_ref<const std::string&>())) {
            error = "text is not valid UTF-8";
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
    if (value.is_boolean() || value.is_null()) {
        out = value.is_null() ? Json() : Json(value.get<bool>());
        return true;
    }
    if (value.is_binary()) {
        error = "binary values are not stored";
        return false;
    }
    if (value.is_array()) {
        // Arrays go out as arrays; their stored form has children "0".."n-1"
        // (toStored), where an element that normalises to null is left out.
        Json array = Json::array();
        bool any = false;
        for (const Json& element : value) {
            Json child;
            if (!normalizeInto(element, child, error, depth + 1))
                return false;
            // Nulls inside an array keep their place, so in [null,5] the 5 stays at index 1. An
            // array with nothing but nulls becomes null itself.
            any = any || !child.is_null();
            array.push_back(std::move(child));
        }
        out = any ? std::move(array) : Json();
        return true;
    }
    Json object = Json::object();
    auto add = [&](const std::string& key, const Json& member) {
        std::string why;
        // A member name becomes a path segment once stored, so it has to follow the same rules.
        if (!Path::checkSegment(key, why)) {
            error = "member name " + Path::quoted(key) + ": " + why;
            return false;
        }
        Json child;
        if (!normalizeInto(member, child, error, depth + 1))
            return false;
        // Members are normalised first and dropped if null, so emptiness moves upwards: in
        // {"a":{"b":null}} the inner object becomes null, then the outer one does too.
        if (!child.is_null())
            object[key] = std::move(child);
        return true;
    };
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!add(it.key(), it.value()))
            return false;
    out = object.empty() ? Json() : std::move(object);
    return true;
}

// True when the keys are exactly "0".."n-1". The keys "0" and "2" fail because "1" is missing, so
// such a node stays an object. An empty object is not an array.
bool isArrayShaped(const StoredJson& object)
{
    size_t index = 0;
    for (auto it = object.begin(); it != object.end(); ++it, ++index) {
        long long key = 0;
        if (!Ordering::isIntegerKey(it.key(), &key) || key < 0)
            return false;
    }
    // Integer keys come out of the byte-ordered map as "0","1","10","2"...,
    // so check the set instead of the sequence.
    for (size_t i = 0; i < object.size(); ++i)
        if (!object.contains(std::to_string(i)))
            return false;
    return !object.empty();
}
} // namespace

// [null,5] becomes {"1":5}: the index is kept in the key and the null is left out. An array
// without other elements gives null.
StoredJson Value::toStored(const Json& normalized)
{
    if (normalized.is_array()) {
        StoredJson object = StoredJson::object();
        for (size_t i = 0; i < normalized.size(); ++i)
            if (!normalized[i].is_null())
                object[std::to_string(i)] = toStored(normalized[i]);
        return object.empty() ? StoredJson() : object;
    }
    if (normalized.is_object()) {
        StoredJson object = StoredJson::object();
        for (auto it = normalized.begin(); it != normalized.end(); ++it)
            object[it.key()] = toStored(it.value());
        return object;
    }
    return StoredJson(normalized);
}

bool Value::normalize(const Json& value, Json& normalized, std::string& error)
{
    return normalizeInto(value, normalized, error, 0);
}

Json Value::readForm(const StoredJson& stored)
{
    if (!stored.is_object()) {
        // Stays null if no case below matches, which covers a stored null.
        Json out;
        if (stored.is_number_float())
            out = stored.get<double>();
        else if (stored.is_number())
            out = stored.get<int64_t>();
        else if (stored.is_string())
            out = stored.get<std::string>();
        else if (stored.is_boolean())
            out = stored.get<bool>();
        return out;
    }
    if (isArrayShaped(stored)) {
        Json array = Json::array();
        for (size_t i = 0; i < stored.size(); ++i)
            array.push_back(readForm(stored.at(std::to_string(i))));
        return array;
    }
    return readForm(stored, Ordering::orderedKeys(stored, Query{}));
}

// Builds the object in the given order and holds only the keys listed, which is how limits take
// effect. Each key must exist in stored, since at() throws otherwise. The order applies to this
// level; deeper nodes use the plain read form. Children "0".."n-1" stay object members here.
Json Value::readForm(const StoredJson& stored, const std::vector<std::string>& order)
{
    if (!stored.is_object())
        return readForm(stored);
    Json object = Json::object();
    for (const std::string& key : order)
        object[key] = readForm(stored.at(key));
    return object;
}

std::string Value::text(const Json& value)
{
    // Returned as it is, because dump() would add quotes and escapes.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_null())
        return "";
    // The JSON writer gives integers in decimal and other numbers in their
    // shortest round-trip form, without the process locale.
    return value.dump();
}

} // namespace online
