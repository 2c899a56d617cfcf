#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace Orlindel::Tallybook {

// How a value type is stored in a SaveFile. The library that owns a type
// specialises this template next to the type; the store itself knows no
// game record. A specialisation provides:
//
//   static nlohmann::ordered_json toJson(const T& value);
//       The value's JSON form. For a record: an object whose members are the
//       public fields in declaration order, under their own names, without
//       "$id" (SaveFile numbers the objects itself). A null text is JSON null,
//       "" is "". Throw nlohmann::json::exception for a value that cannot be
//       written; nothing is stored then.
//
//   static T fromJson(const nlohmann::ordered_json& json);
//       The value back from that form, "$id" already removed. Members that
//       the text lacks keep the defaults of T{}; a member of the wrong JSON
//       type throws nlohmann::json::exception, which reaches Get's caller.
//
//   (optional) static std::optional<std::pair<std::string, std::string>>
//   marketUnlock(const T& value);
//       For a value whose storing must unlock a skin in the market first:
//       {gun_name, skin_name}. SaveFile::Set hands them to the hook set with
//       SaveFile::SetNamelessUnlockHook before anything is written.
//
// Example, in the items library:
//
//   template <> struct Orlindel::Tallybook::SaveValue<InventoryItem> {
//       static nlohmann::ordered_json toJson(const InventoryItem& item) {
//           nlohmann::ordered_json j = nlohmann::ordered_json::object();
//           j["isitgun"] = item.isitgun;
//           j["collection"] = item.collection ? nlohmann::ordered_json(*item.collection)
//                                             : nlohmann::ordered_json(nullptr);
//           ... every field in declaration order ...
//           return j;
//       }
//       static InventoryItem fromJson(const nlohmann::ordered_json& j) { ... }
//       static std::optional<std::pair<std::string, std::string>>
//       marketUnlock(const InventoryItem& item) {
//           if (item.collection != "nameless") return std::nullopt;
//           return std::pair{item.gun_name.value_or(""), item.skin_name.value_or("")};
//       }
//   };
template <typename T>
struct SaveValue;

// A text is stored as a JSON string.
template <>
struct SaveValue<std::string> {
    static nlohmann::ordered_json toJson(const std::string& value) { return value; }
    static std::string fromJson(const nlohmann::ordered_json& json) { return json.get<std::string>(); }
};

// True when SaveValue<T> declares marketUnlock.
template <typename T>
concept HasMarketUnlock = requires(const T& value) {
    { SaveValue<T>::marketUnlock(value) } -> std::convertible_to<std::optional<std::pair<std::string, std::string>>>;
};

} // namespace Orlindel::Tallybook
