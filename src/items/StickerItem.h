#pragma once

#include <string>

// One row of the streaming-assets file "stickers.json".
class StickerItem {
public:
    std::string type;
    std::string rarity;
    std::string name;
    int inventoryIndex = 0;
    int appliedIndex = 0;
    float price = 0.0f;

    bool operator==(const StickerItem&) const = default;
};
