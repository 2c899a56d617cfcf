#pragma once

#include <nlohmann/json.hpp>

namespace online {

// Values as the game reads and writes them: objects keep their member order,
// so a record is written in the order its writer built it.
using Json = nlohmann::ordered_json;

// The stored form inside a tree: objects keyed by bytes, no arrays, no
// nulls, no empty objects (see Value).
using StoredJson = nlohmann::json;

} // namespace online
