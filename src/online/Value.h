#pragma once

#include "online/Json.h"

#include <string>
#include <vector>

namespace online {

// The value rules of the database, the same for both backings.
//
// Written values are normalised before anything is sent: integers stay exact
// (int64), an array is stored as children "0".."n-1", null members and empty
// objects are dropped (a node left empty is removed), member names must be
// valid path segments, numbers must be finite and nesting at most
// kMaxDepth levels. Read values come back with children in key order and a
// node whose keys are exactly "0".."n-1" as an array.
class Value {
public:
    static constexpr int kMaxDepth = 32;

    // The normalised form of `value`, members in their written order (null
    // when it removes the node). Returns false and sets `error` when the
    // value breaks a rule.
    static bool normalize(const Json& value, Json& normalized, std::string& error);
    // The stored form of a normalised value: arrays become children
    // "0".."n-1" (null elements left out).
    static StoredJson toStored(const Json& normalized);
    // The read form of a stored value.
    static Json readForm(const StoredJson& stored);
    // The read form with the top level's children in the given order (a
    // query's answer); the top level is never turned into an array.
    static Json readForm(const StoredJson& stored, const std::vector<std::string>& order);
    // The text form: integers in decimal, other numbers in their shortest
    // round-trip form, "True"/"False", strings as they are, "" for null,
    // objects and arrays as compact JSON.
    static std::string text(const Json& value);
};

} // namespace online
