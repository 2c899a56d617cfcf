#include "store/SaveJson.h"

namespace Orlindel::Tallybook {
namespace {

using Json = nlohmann::ordered_json;

// Numbers objects and arrays in the order they are written (pre-order).
Json withIds(const Json& value, int& nextId)
{
    if (value.is_object()) {
        Json out = Json::object();
        out["$id"] = std::to_string(nextId++);
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "$id")
                out[it.key()] = withIds(it.value(), nextId);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::object();
        out["$id"] = std::to_string(nextId++);
        Json values = Json::array();
        for (const Json& element : value)
            values.push_back(withIds(element, nextId));
        out["$values"] = std::move(values);
        return out;
    }
    return value;
}

// Drops the "$id" members and unwraps {"$id": n, "$values": [...]} in place,
// so a parsed tree is never copied.
void stripIds(Json& value)
{
    if (value.is_object()) {
        if (value.contains("$values") && value.size() <= 2 && (value.size() == 1 || value.contains("$id"))) {
            Json values = std::move(value["$values"]);
            value = std::move(values);
            stripIds(value);
            return;
        }
        value.erase("$id");
        for (auto& member : value.items())
            stripIds(member.value());
        return;
    }
    if (value.is_array())
        for (Json& element : value)
            stripIds(element);
}

// Every UTF-8 sequence outside ASCII becomes one "?" (a code point above
// U+FFFF is one character here, as a surrogate pair is one "?").
std::string toAscii(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out.push_back('?');
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            ++i;
    }
    return out;
}

} // namespace

std::string SaveJson::encode(const nlohmann::ordered_json& value)
{
    int nextId = 1;
    return toAscii(withIds(value, nextId).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::ordered_json SaveJson::decode(std::string_view bytes)
{
    Json value;
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) <= 127;
    if (ascii) {
        value = Json::parse(bytes.begin(), bytes.end());
    } else {
        std::string text(bytes);
        for (char& c : text)
            if (static_cast<unsigned char>(c) > 127)
                c = '?';
        value = Json::parse(text);
    }
    stripIds(value);
    return value;
}

} // namespace Orlindel::Tallybook
