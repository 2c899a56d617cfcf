#pragma once

#include "items/InventoryItemSolid.h"

#include <string>
#include <vector>

namespace handover {

// The container that "Roulete" previews and opens: an opener sets these
// before it loads the scene; the preview builds `items`, its drop list.
struct GridList {
    static inline std::string collection;
    static inline bool isitbox = false;
    // Cleared after the preview has drawn the title.
    static inline bool isItStickerpack = false;
    // The preview was loaded on top of the main menu by the shop.
    static inline bool isOpenedFromShop = false;
    // The rarity word of the fragment stack being opened, "" for none.
    static inline std::string fragmentRarity;
    // The drop list, read by the roulette.
    static inline std::vector<InventoryItemSolid> items;
};

} // namespace handover
