#pragma once

#include <optional>
#include <string>

// An item inside a promo code, or one entry of the market's skin list (where
// `count` is the made-up number of pieces on sale). Strings may be null, as
// in the records it is read from.
class ServerItem {
public:
    using Text = std::optional<std::string>;

    bool isitgun = false;
    bool isitcase = false;
    bool isitbox = false;
    bool isitStickerPack = false;
    Text collection;
    int skin_index = 0;
    Text skinrarity;
    Text gun_name;
    Text skin_name;
    int count = 0;
    bool st = false;
    double price = 0.0;
    Text sticker1;
    Text sticker2;
    Text sticker3;
    Text sticker4;

    // Every field at its default (strings null); callers fill them one by one.
    ServerItem() = default;
    // The sticker slots "".
    ServerItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
               Text gun_name, Text skin_name, int count, bool st);
    ServerItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
               Text gun_name, Text skin_name, int count, bool st, Text sticker1, Text sticker2, Text sticker3,
               Text sticker4);

    bool operator==(const ServerItem&) const = default;
};
