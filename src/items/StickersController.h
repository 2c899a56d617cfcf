#pragma once

#include "items/InventoryItem.h"
#include "items/StickerItem.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sticker catalog: which weapons take stickers, the picture of an applied
// sticker, and whether two copies of a weapon differ in their stickers. At
// start-up it reads "stickers.json" from the streaming-assets folder into
// SkinsDictionary (format in docs/catalog-format.md).
//
// One instance for the run (startUp); main thread only.
class StickersController {
public:
    // The process's instance, nullptr before startUp().
    static StickersController* Instance();
    // Creates the process's instance once, reading the sticker file; returns it.
    static StickersController& startUp();

    // The sticker lists by name; empty when the file is missing or unreadable.
    std::map<std::string, std::vector<StickerItem>> SkinsDictionary;

    // Replaces SkinsDictionary with the content of `file`. A missing file
    // leaves it unchanged; a malformed one logs an error and empties it.
    void loadStickerFile(const std::filesystem::path& file);

    // False for knives, gloves and grenades (exact key match), true otherwise.
    static bool checkIfCanApplySticker(std::string_view gunName);
    // The picture file of "Stickers/Applied/" + key without spaces and
    // hyphens; none when it does not exist.
    static std::optional<std::filesystem::path> getStickerSprite(std::string_view stickerKey);
    // True when any sticker slot differs between the two (ordinal).
    static bool checkIfSomethingChanged(const InventoryItem& first, const InventoryItem& second);
};
