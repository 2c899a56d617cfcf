/*
 * Builds skin descriptions and looks up the scale that goes with each weapon key. The constructors
 * with arguments all delegate, directly or in steps, to the one with six parameters, which alone
 * copies the name into skinkey and runs scaleSelector. A rule meant for every such item therefore
 * belongs there.
 */
#include "items/WeaponItem.h"

#include <array>
#include <string_view>

namespace {

struct Scale {
    std::string_view gunkey;
    float scale;
};

// Only exact lower-case keys match, and the array size must equal the number of entries, since a
// spare one would give an empty key the scale 0.
constexpr std::array<Scale, 32> kScales{{
    {"fs", 0.5f},           {"g22", 0.5f},       {"p350", 0.5f},
    {"berettas", 0.6f},     {"butterfly", 0.6f}, {"desert eagle", 0.6f}, {"fang", 0.6f},
    {"gloves", 0.6f},       {"mac10", 0.6f},     {"mp7", 0.6f},          {"p90", 0.6f},
    {"scorpion", 0.6f},     {"stiletto", 0.6f},  {"tec-9", 0.6f},        {"usp", 0.6f},
    {"mp5", 0.65f},
    {"dual daggers", 0.7f}, {"fabm", 0.7f},      {"famas", 0.7f},        {"spas", 0.7f},
    {"ump45", 0.7f},
    {"akr", 0.75f},         {"akr12", 0.75f},
    {"m110", 0.8f},         {"m16", 0.8f},       {"m4", 0.8f},           {"m40", 0.8f},
    {"m4a1", 0.8f},         {"m60", 0.8f},       {"sm1014", 0.8f},
    {"awm", 0.85f},         {"fn fal", 0.85f},
}};

} // namespace

WeaponItem::WeaponItem(std::string collection, std::string gunkey, std::string engname, std::string runame,
                       std::string rarity, int skinIndex, int smallGun)
    : WeaponItem(std::move(gunkey), std::move(engname), std::move(runame), std::move(rarity), skinIndex, smallGun)
{
    // A delegating constructor cannot initialise members itself, so the collection is set
    // afterwards; the other constructors leave it null.
    this->collection = std::move(collection);
}

WeaponItem::WeaponItem(std::string gunkey, std::string engname, std::string runame, std::string rarity,
                       int skinIndex)
    : WeaponItem(std::move(gunkey), std::move(engname), std::move(runame), std::move(rarity), skinIndex, -1)
{
}

WeaponItem::WeaponItem(std::string gunkey, std::string engname, std::string runame, std::string rarity,
                       int skinIndex, int smallGun)
    : gunkey(std::move(gunkey)), engname(std::move(engname)), runame(std::move(runame)), rarity(std::move(rarity)),
      skinIndex(skinIndex), smallGun(smallGun)
{
    // The plain names mean the parameters, which have been moved from by now, so both lines must
    // read the members through this.
    skinkey = this->engname;
    scaleSelector(this->gunkey);
}

WeaponItem::WeaponItem(std::string gunkey, std::string engname, std::string rarity)
    : WeaponItem(std::move(gunkey), std::move(engname), "", std::move(rarity), -1, -1)
{
}

void WeaponItem::scaleSelector(const std::string& gunName)
{
    // A newly built item whose key is not listed, such as "sticker", keeps the default scale of 0.
    for (const Scale& entry : kScales)
        if (entry.gunkey == gunName) {
            scale = entry.scale;
            return;
        }
}
