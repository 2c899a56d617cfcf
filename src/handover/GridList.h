#pragma once

#include "handover/CloneAndArrange.h"
#include "items/InventoryItem.h"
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

    // Hands the stored container `item` to "Roulete": every field of the
    // hand-over is set each time. A fragment stack (gun_name "fragment")
    // opens as neither box nor sticker pack, with its rarity word; any other
    // container clears the rarity. The key to consume is the container key,
    // decimal time + collection + "_case".
    static void handOver(const InventoryItem& item)
    {
        collection = item.collection.value_or("");
        const bool fragmentStack = item.gun_name == "fragment";
        isitbox = fragmentStack ? false : item.isitbox;
        isItStickerpack = fragmentStack ? false : item.isitsitckerpack;
        fragmentRarity = fragmentStack ? item.skin_name.value_or("") : std::string();
        CloneAndArrange::case_key = std::to_string(item.time) + collection + "_case";
    }
};

} // namespace handover
