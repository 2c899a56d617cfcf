#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The catalog rows that decide which pictures exist, read from the catalog
// text "InventoryItems" (a JSON array of {"Key", "SkinName", "Price",
// "Collection", "Rarity"}) and the sticker names of "stickers.json".
class CatalogRows {
public:
    struct Row {
        std::string key;
        std::string skinName;
        std::string collection;
        std::string rarity;
    };

    // Reads the catalog file; a missing file gives no rows. A row whose
    // members are not strings is skipped with a warning on stderr; a file
    // that is not a JSON array throws std::runtime_error naming it.
    static std::vector<Row> readCatalog(const std::filesystem::path& file);

    // The "name" of every row of every list in the sticker file, in file
    // order; a missing file gives none; malformed rows are skipped with a
    // warning, a malformed file throws std::runtime_error.
    static std::vector<std::string> readStickerNames(const std::filesystem::path& file);
};
