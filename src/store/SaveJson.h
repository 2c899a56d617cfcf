#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Orlindel::Tallybook {

// The stored text of a save-file value: compact JSON in which every object
// begins with "$id" (a string numbering the objects in the order written,
// "1" for the outermost) and every array is written as
// {"$id": n, "$values": [...]}; ASCII only, every other character as "?".
class SaveJson {
public:
    // The stored text of `value`. Throws nlohmann::json::exception for a
    // value that cannot be written.
    static std::string encode(const nlohmann::ordered_json& value);
    // The value back from stored bytes, "$id" members removed and arrays
    // unwrapped; bytes above 127 read as "?". Throws
    // nlohmann::json::exception for text that is not JSON.
    static nlohmann::ordered_json decode(std::string_view bytes);
};

} // namespace Orlindel::Tallybook
