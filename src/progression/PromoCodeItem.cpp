/*
 * Turns a promo code held in memory into the JSON record that gets stored. toJson writes the
 * record's own members and passes each entry of items through itemJson, which leaves out members
 * at their default so that PromoCodeRecord::read can fill them in again.
 */
#include "progression/PromoCodeItem.h"

PromoCodeItem::PromoCodeItem(int countOfActivations, std::optional<std::string> promocodename,
                             bool isPromocodePublic, std::vector<ServerItem> items)
    : countOfActivations(countOfActivations), promocodename(std::move(promocodename)),
      isPromocodePublic(isPromocodePublic), items(std::move(items))
{
}

online::Json PromoCodeItem::toJson() const
{
    online::Json record = online::Json::object();
    record["countOfActivations"] = countOfActivations;
    // A code without a name is stored with an explicit null, so the member is present either way.
    record["promocodename"] = promocodename ? online::Json(*promocodename) : online::Json();
    online::Json list = online::Json::array();
    for (const ServerItem& item : items)
        list.push_back(itemJson(item));
    record["items"] = std::move(list);
    return record;
}

online::Json PromoCodeItem::itemJson(const ServerItem& item)
{
    online::Json json = online::Json::object();
    if (item.isitbox)
        json["isitbox"] = true;
    if (item.isitcase)
        json["isitcase"] = true;
    if (item.isitStickerPack)
        json["isitStickerPack"] = true;
    // Containers return here without weapon members, because readItem refuses a container that
    // carries one.
    if (item.isitbox || item.isitcase || item.isitStickerPack) {
        json["collection"] = item.collection.value_or("");
        return json;
    }
    json["gun_name"] = item.gun_name.value_or("");
    json["skin_name"] = item.skin_name.value_or("");
    if (item.st)
        json["st"] = true;
    if (item.skin_index != -1)
        json["skin_index"] = item.skin_index;
    // Pointers to the slots let index 0 write "sticker1" and index 3 "sticker4".
    const std::optional<std::string>* slots[] = {&item.sticker1, &item.sticker2, &item.sticker3, &item.sticker4};
    for (int i = 0; i < 4; ++i)
        if (slots[i]->has_value() && !(*slots[i])->empty())
            json["sticker" + std::to_string(i + 1)] = **slots[i];
    return json;
}
