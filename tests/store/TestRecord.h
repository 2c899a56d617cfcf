/*
 * Gives the store's tests a record to save, together with the conversion that SaveValue supplies
 * for it. Writing puts every field into an ordered JSON object; reading starts from a default
 * record and overwrites the fields whose names are present. Both directions spell the names out,
 * so a new field has to be added to the struct, toJson and fromJson alike.
 */
#pragma once

#include "store/SaveValue.h"

#include <cstdint>
#include <optional>
#include <string>

// A record with the fields of the game's inventory item, in the same order,
// standing in for it in the store's tests.
struct TestRecord {
    bool isitgun = false;
    bool isitcase = false;
    bool isitbox = false;
    bool isitsticker = false;
    std::optional<std::string> collection;
    int skin_index = 0;
    std::optional<std::string> skinrarity;
    std::optional<std::string> gun_name;
    std::optional<std::string> skin_name;
    int64_t time = 0;
    int64_t truetime = 0;
    bool st = false;
    int smallSkin = 0;
    // The stickers start as empty text, not as null. A JSON object without "sticker1" therefore
    // reads back as "", while an explicit null reads back as an empty optional.
    std::optional<std::string> sticker1 = "";
    std::optional<std::string> sticker2 = "";
    std::optional<std::string> sticker3 = "";
    std::optional<std::string> sticker4 = "";
    bool isitsitckerpack = false;

    // Compares all fields, so a field missing from either conversion shows up as soon as a test
    // gives it a value other than its default.
    bool operator==(const TestRecord&) const = default;
};

template <>
struct Orlindel::Tallybook::SaveValue<TestRecord> {
    using Json = nlohmann::ordered_json;

    static Json text(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

    // Overload resolution prefers this non-template version for optional texts; the other field
    // types go to the template below.
    static void read(const Json& json, const char* name, std::optional<std::string>& field)
    {
        // The const operator[] of nlohmann's JSON must not be used with an absent key, so presence
        // is checked first.
        if (!json.contains(name))
            return;
        if (json[name].is_null())
            field.reset();
        else
            field = json[name].get<std::string>();
    }

    template <typename T>
    static void read(const Json& json, const char* name, T& field)
    {
        if (json.contains(name))
            field = json[name].get<T>();
    }

    // The order of these assignments is the order of the members in the JSON, because ordered_json
    // keeps insertion order.
    static Json toJson(const TestRecord& r)
    {
        Json j = Json::object();
        j["isitgun"] = r.isitgun;
        j["isitcase"] = r.isitcase;
        j["isitbox"] = r.isitbox;
        j["isitsticker"] = r.isitsticker;
        j["collection"] = text(r.collection);
        j["skin_index"] = r.skin_index;
        j["skinrarity"] = text(r.skinrarity);
        j["gun_name"] = text(r.gun_name);
        j["skin_name"] = text(r.skin_name);
        j["time"] = r.time;
        j["truetime"] = r.truetime;
        j["st"] = r.st;
        j["smallSkin"] = r.smallSkin;
        j["sticker1"] = text(r.sticker1);
        j["sticker2"] = text(r.sticker2);
        j["sticker3"] = text(r.sticker3);
        j["sticker4"] = text(r.sticker4);
        j["isitsitckerpack"] = r.isitsitckerpack;
        return j;
    }

    static TestRecord fromJson(const Json& j)
    {
        TestRecord r;
        read(j, "isitgun", r.isitgun);
        read(j, "isitcase", r.isitcase);
        read(j, "isitbox", r.isitbox);
        read(j, "isitsticker", r.isitsticker);
        read(j, "collection", r.collection);
        read(j, "skin_index", r.skin_index);
        read(j, "skinrarity", r.skinrarity);
        read(j, "gun_name", r.gun_name);
        read(j, "skin_name", r.skin_name);
        read(j, "time", r.time);
        read(j, "truetime", r.truetime);
        read(j, "st", r.st);
        read(j, "smallSkin", r.smallSkin);
        read(j, "sticker1", r.sticker1);
        read(j, "sticker2", r.sticker2);
        read(j, "sticker3", r.sticker3);
        read(j, "sticker4", r.sticker4);
        read(j, "isitsitckerpack", r.isitsitckerpack);
        return r;
    }

    // An empty collection compares unequal to "nameless" and so yields nothing. A "nameless"
    // record with gun_name "awm" and skin_name null yields {"awm", ""}.
    static std::optional<std::pair<std::string, std::string>> marketUnlock(const TestRecord& r)
    {
        if (r.collection != "nameless")
            return std::nullopt;
        return std::pair{r.gun_name.value_or(""), r.skin_name.value_or("")};
    }
};
