#pragma once

#include <optional>
#include <string>

// The description of one skin: an entry of the skin list and the input of the
// 3D inspection. Every constructor sets `skinkey` to `engname` and ends by
// setting `scale` from `gunkey` (scaleSelector).
class WeaponItem {
public:
    std::string gunkey;
    std::string skinkey;
    std::string engname;
    std::string runame;
    std::string rarity;
    int skinIndex = -1;
    float scale = 0.0f;
    bool st = false;
    int smallGun = -1;
    std::optional<std::string> collection;

    WeaponItem() = default;
    WeaponItem(std::string collection, std::string gunkey, std::string engname, std::string runame,
               std::string rarity, int skinIndex, int smallGun);
    // `smallGun` -1.
    WeaponItem(std::string gunkey, std::string engname, std::string runame, std::string rarity, int skinIndex);
    WeaponItem(std::string gunkey, std::string engname, std::string runame, std::string rarity, int skinIndex,
               int smallGun);
    // `runame` "", `skinIndex` -1, `smallGun` -1.
    WeaponItem(std::string gunkey, std::string engname, std::string rarity);

    // Sets `scale` from the weapon-scale table (exact key match); a key that
    // the table lacks leaves `scale` unchanged.
    void scaleSelector(const std::string& gunName);

    bool operator==(const WeaponItem&) const = default;
};
