#pragma once

#include "items/ServerItem.h"
#include "online/Json.h"

#include <optional>
#include <string>
#include <vector>

// A promo-code record: the items one player gives away and how many
// redemptions are left. Stored at "PromoCodes/Promocodes/<NAME>".
class PromoCodeItem {
public:
    int countOfActivations = 0;
    std::optional<std::string> promocodename;
    bool isPromocodePublic = false;
    std::vector<ServerItem> items;

    PromoCodeItem() = default;
    PromoCodeItem(int countOfActivations, std::optional<std::string> promocodename, bool isPromocodePublic,
                  std::vector<ServerItem> items);

    // The record as stored, members in this order: "countOfActivations",
    // "promocodename", "items" (sparse item objects, see itemJson).
    // isPromocodePublic is never stored.
    online::Json toJson() const;
    // One item: "isitbox", "isitcase", "isitStickerPack" only when true and
    // "collection" for those kinds; for a weapon "gun_name", "skin_name",
    // "st" only when true, "skin_index" unless -1, and "sticker1".."sticker4"
    // only when not "".
    static online::Json itemJson(const ServerItem& item);
};
