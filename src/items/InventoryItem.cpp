/*
 * Builds item records and converts them to and from XML text and JSON. Both forms, in both
 * directions, run through the one field list in forEachField, so a field added there is written
 * and read everywhere, under the same name. The readers start from a default record and overwrite
 * just the fields they find, checking each value by the field's type and throwing on a bad one.
 * The shorter constructors delegate to a longer one and then fill in smallSkin from the skin list,
 * which SkinsController has to have built by then.
 */
#include "items/InventoryItem.h"

#include "items/SkinsController.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <charconv>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Fields in declaration order; the JSON and XML forms both follow it.
template <typename Item, typename Visitor>
void forEachField(Item& item, Visitor&& visit)
{
    // These strings are the stored names, so changing one, even an oddly spelled one, makes
    // existing data read back with that field's default. Order affects only what is written, since
    // both readers look fields up by name. A const item hands the visitor const references, and a
    // mutable one hands it fields to assign.
    visit("isitgun", item.isitgun);
    visit("isitcase", item.isitcase);
    visit("isitbox", item.isitbox);
    visit("isitsticker", item.isitsticker);
    visit("collection", item.collection);
    visit("skin_index", item.skin_index);
    visit("skinrarity", item.skinrarity);
    visit("gun_name", item.gun_name);
    visit("skin_name", item.skin_name);
    visit("time", item.time);
    visit("truetime", item.truetime);
    visit("st", item.st);
    visit("smallSkin", item.smallSkin);
    visit("sticker1", item.sticker1);
    visit("sticker2", item.sticker2);
    visit("sticker3", item.sticker3);
    visit("sticker4", item.sticker4);
    visit("isitsitckerpack", item.isitsitckerpack);
}

[[noreturn]] void badValue(const char* name, const std::string& value)
{
    throw std::invalid_argument(std::string("InventoryItem: bad value for ") + name + ": \"" + value + "\"");
}

// Only the exact words pass: "1", "True" and an empty element all throw. Being a plain overload,
// it is preferred to the integer template below for flags.
void readXml(const char* name, const std::string& value, bool& field)
{
    if (value == "true")
        field = true;
    else if (value == "false")
        field = false;
    else
        badValue(name, value);
}

template <typename Int>
void readXml(const char* name, const std::string& value, Int& field)
{
    const char* first = value.data();
    const char* last = first + value.size();
    auto [end, ec] = std::from_chars(first, last, field);
    // Both tests are needed: "2147483648" overflows an int and sets ec, while "12x" parses as 12
    // without error but stops before the end. Empty text, leading spaces and a plus sign are
    // refused as well.
    if (ec != std::errc() || end != last)
        badValue(name, value);
}

void readXml(const char*, const std::string& value, InventoryItem::Text& field) { field = value; }

[[noreturn]] void badJson(const char* name, const nlohmann::ordered_json& value)
{
    throw nlohmann::ordered_json::type_error::create(
        302, std::string("InventoryItem: bad value for ") + name + ": " + value.dump(), nullptr);
}

template <typename Field>
void readJson(const char* name, const nlohmann::ordered_json& value, Field& field)
{
    if constexpr (std::is_same_v<Field, InventoryItem::Text>) {
        // Null is accepted for text fields alone; for a flag or a number it throws.
        if (value.is_null())
            field.reset();
        else if (value.is_string())
            field = value.get<std::string>();
        else
            badJson(name, value);
    } else if constexpr (std::is_same_v<Field, bool>) {
        if (!value.is_boolean())
            badJson(name, value);
        field = value.get<bool>();
    } else {
        // True for signed and unsigned integers but not for floating-point values, so 1.0 is
        // refused even though it is whole.
        if (!value.is_number_integer())
            badJson(name, value);
        // The range is tested in the type the value is held in, since an unsigned value above the
        // int64_t maximum would turn negative if read as signed. For an int field, 3000000000
        // exceeds 2147483647 and throws, while -5 takes the signed branch and passes. Without this
        // test the get below would narrow silently.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<Field>::max())
                                       : (value.get<int64_t>() < std::numeric_limits<Field>::min() ||
                                          value.get<int64_t>() > std::numeric_limits<Field>::max()))
            badJson(name, value);
        field = value.get<Field>();
    }
}

} // namespace

InventoryItem::InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index,
                             Text skinrarity, Text gun_name, Text skin_name, int64_t time, int64_t truetime)
    : InventoryItem(isitgun, isitcase, isitbox, std::move(collection), skin_index, std::move(skinrarity),
                    std::move(gun_name), std::move(skin_name), time, truetime, false)
{
}

// The 0 passed on is a placeholder that the body replaces with the looked-up value.
InventoryItem::InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index,
                             Text skinrarity, Text gun_name, Text skin_name, int64_t time, int64_t truetime, bool st)
    : InventoryItem(isitgun, isitcase, isitbox, std::move(collection), skin_index, std::move(skinrarity),
                    std::move(gun_name), std::move(skin_name), time, truetime, st, 0)
{
    // The qualified names are required: the plain ones mean the parameters, whose text has already
    // been moved into the members.
    smallSkin = searchSmallSkins(this->gun_name, this->skin_name, skin_index);
}

InventoryItem::InventoryItem(bool isitgun, bool isitcase, bool isitbox, bool isitsitckerpack, Text collection,
                             int skin_index, Text skinrarity, Text gun_name, Text skin_name, int64_t time,
                             int64_t truetime)
    : InventoryItem(isitgun, isitcase, isitbox, std::move(collection), skin_index, std::move(skinrarity),
                    std::move(gun_name), std::move(skin_name), time, truetime)
{
    // Assigned in the body because a delegating constructor cannot initialise members itself.
    this->isitsitckerpack = isitsitckerpack;
}

// The shorter constructors all end here. It leaves isitsticker, isitsitckerpack and the four
// sticker slots at their in-class defaults.
InventoryItem::InventoryItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index,
                             Text skinrarity, Text gun_name, Text skin_name, int64_t time, int64_t truetime, bool st,
                             int smallSkin)
    : isitgun(isitgun), isitcase(isitcase), isitbox(isitbox), collection(std::move(collection)),
      skin_index(skin_index), skinrarity(std::move(skinrarity)), gun_name(std::move(gun_name)),
      skin_name(std::move(skin_name)), time(time), truetime(truetime), st(st), smallSkin(smallSkin)
{
}

// A null passed for a sticker slot is stored as null and replaces the default "".
InventoryItem::InventoryItem(bool isitgun, bool isitcase, bool isitbox, bool isitsticker, bool isitsitckerpack,
                             Text collection, int skin_index, Text skinrarity, Text gun_name, Text skin_name,
                             int64_t time, int64_t truetime, bool st, int smallSkin, Text sticker1, Text sticker2,
                             Text sticker3, Text sticker4)
    : isitgun(isitgun), isitcase(isitcase), isitbox(isitbox), isitsticker(isitsticker),
      collection(std::move(collection)), skin_index(skin_index), skinrarity(std::move(skinrarity)),
      gun_name(std::move(gun_name)), skin_name(std::move(skin_name)), time(time), truetime(truetime), st(st),
      smallSkin(smallSkin), sticker1(std::move(sticker1)), sticker2(std::move(sticker2)),
      sticker3(std::move(sticker3)), sticker4(std::move(sticker4)), isitsitckerpack(isitsitckerpack)
{
}

InventoryItem InventoryItem::weaponCopy(const InventoryItem& gunItem)
{
    // Starting from a full copy means a field added later is carried over by itself, whereas a new
    // kind flag would have to be cleared here by hand.
    InventoryItem copy = gunItem;
    copy.isitgun = true;
    copy.isitcase = false;
    copy.isitbox = false;
    copy.isitsticker = false;
    copy.isitsitckerpack = false;
    return copy;
}

int InventoryItem::searchSmallSkins(const Text& gun_name, const Text& skin_name, int)
{
    // The list must be built before the search, as constructing an item may be the first use of
    // it. A null name is searched for as "".
    SkinsController::init();
    const WeaponItem* entry = SkinsController::findIgnoringCase(text(gun_name), text(skin_name));
    return entry ? entry->smallGun : -1;
}

// The result has four elements whatever the slots hold, so index 0 is sticker1 and index 3 is
// sticker4.
std::vector<std::string> InventoryItem::getItemStickers() const
{
    return {text(sticker1), text(sticker2), text(sticker3), text(sticker4)};
}

bool InventoryItem::doesGunHaveAppliedStickers() const
{
    for (const std::string& sticker : getItemStickers())
        if (!sticker.empty())
            return true;
    return false;
}

std::string InventoryItem::SerializeToString(const InventoryItem& item) const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("InventoryItem");
    forEachField(item, [&](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, Text>) {
            // A null field writes no element, while "" writes an empty one; that difference is how
            // the reader tells them apart.
            if (field)
                root.append_child(name).text().set(field->c_str());
        } else if constexpr (std::is_same_v<Field, bool>) {
            // Flags need their own branch because std::to_string would write "1" or "0", which
            // readXml refuses.
            root.append_child(name).text().set(field ? "true" : "false");
        } else {
            root.append_child(name).text().set(std::to_string(field).c_str());
        }
    });
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so any line break between the tags of a field
    // belongs to its value.
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

InventoryItem InventoryItem::DeserializeFromString(const std::string& serializedString) const
{
    pugi::xml_document document;
    // Without end-of-line normalisation, so a carriage return in a field
    // reads back as written; white-space-only text is kept as well.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result parsed = document.load_string(serializedString.c_str(), options);
    pugi::xml_node root = document.child("InventoryItem");
    // A well-formed document with a different root element is refused too, not just text that
    // fails to parse.
    if (!parsed || !root)
        throw std::invalid_argument(std::string("InventoryItem: not an item document (") + parsed.description() + ")");
    InventoryItem item;
    forEachField(item, [&](const char* name, auto& field) {
        pugi::xml_node node = root.child(name);
        // An absent element keeps the default, so a sticker slot that was null when written comes
        // back as "", while other text fields come back null. An element that is present but empty
        // gives "" for text and throws for a flag or number. Unknown elements are ignored, and the
        // first of several with one name counts.
        if (node)
            readXml(name, node.text().get(), field);
    });
    return item;
}

nlohmann::ordered_json InventoryItem::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    forEachField(*this, [&](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // Null is written out explicitly, which lets fromJson restore a null sticker slot instead
        // of falling back to its default "". The ordered object keeps members in the order they
        // are added here.
        if constexpr (std::is_same_v<Field, Text>)
            json[name] = field ? nlohmann::ordered_json(*field) : nlohmann::ordered_json(nullptr);
        else
            json[name] = field;
    });
    return json;
}

InventoryItem InventoryItem::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        badJson("the record", json);
    InventoryItem item;
    forEachField(item, [&](const char* name, auto& field) {
        // Members outside the field list, such as "$id", are never looked at and so do no harm.
        auto member = json.find(name);
        if (member != json.end())
            readJson(name, *member, field);
    });
    return item;
}

const std::string& InventoryItem::text(const Text& value)
{
    // Static, so the reference returned for null stays valid after the call. Otherwise the
    // reference points into the argument and lasts only as long as that value is alive and
    // unchanged.
    static const std::string empty;
    return value ? *value : empty;
}
