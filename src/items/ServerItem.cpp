/*
 * Moves the given strings into a ServerItem, the shorter constructor handing its arguments on to
 * the full one.
 */
#include "items/ServerItem.h"

// The sticker slots become empty strings, not null, so such an item is unequal to one whose slots
// kept their default.
ServerItem::ServerItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
                       Text gun_name, Text skin_name, int count, bool st)
    : ServerItem(isitgun, isitcase, isitbox, std::move(collection), skin_index, std::move(skinrarity),
                 std::move(gun_name), std::move(skin_name), count, st, "", "", "", "")
{
}

// isitStickerPack and price are not parameters and keep their defaults, false and 0.
ServerItem::ServerItem(bool isitgun, bool isitcase, bool isitbox, Text collection, int skin_index, Text skinrarity,
                       Text gun_name, Text skin_name, int count, bool st, Text sticker1, Text sticker2,
                       Text sticker3, Text sticker4)
    : isitgun(isitgun), isitcase(isitcase), isitbox(isitbox), collection(std::move(collection)),
      skin_index(skin_index), skinrarity(std::move(skinrarity)), gun_name(std::move(gun_name)),
      skin_name(std::move(skin_name)), count(count), st(st), sticker1(std::move(sticker1)),
      sticker2(std::move(sticker2)), sticker3(std::move(sticker3)), sticker4(std::move(sticker4))
{
}
