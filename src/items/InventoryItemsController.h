#pragma once

#include "items/FirstMatchIndex.h"
#include "items/InventoryItemSolid.h"
#include "items/KeyPairIndex.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The item catalog: every weapon skin, sticker, container and fragment kind
// with its price, collection and rarity, in the order of the catalog text
// "InventoryItems" (format in docs/catalog-format.md).
//
// One instance lives for the whole run: startUp() creates and loads it once,
// before the first scene; later calls return it. Rows are read-only after
// loading, so pointers to them stay valid for the life of the instance.
// Lookups that answer "the first row whose ..." use indexes built at load.
class InventoryItemsController {
public:
    static constexpr std::string_view JSON_FILE_NAME = "InventoryItems";

    // The process's catalog, nullptr before startUp().
    static InventoryItemsController* Instance();
    // Creates the process's catalog and loads it, once; returns it.
    static InventoryItemsController& startUp();
    // Tests: drops the process's catalog so that the next startUp() loads again.
    static void resetForTests();

    InventoryItemsController() = default;
    InventoryItemsController(const InventoryItemsController&) = delete;
    InventoryItemsController& operator=(const InventoryItemsController&) = delete;

    // The rows in catalog-text order.
    const std::vector<InventoryItemSolid>& InventoryItems() const { return rows_; }

    // Loads the text resource "InventoryItems". A missing resource leaves the
    // catalog empty (with a warning); see loadFromText for the rest.
    void LoadInventory();
    // Replaces the rows with those of `text`, a JSON array of row objects.
    // A row that is malformed (a member missing or not text, a price that is
    // no number) or that no save key can carry (CatalogTextReader) is
    // skipped with a warning naming it and `source`; a text that is no JSON
    // array leaves the catalog empty and logs an error.
    void loadFromText(std::string_view text, std::string_view source);

    // The first row with these keys (ordinal), or nullptr.
    const InventoryItemSolid* getInventoryItemByKeys(std::string_view gunKey, std::string_view skinKey) const;
    // The `Collection` of that row, "" when there is none.
    std::string getItemCollection(std::string_view gunKey, std::string_view skinKey) const;

    // The drop list of a container, in catalog order: the collection's
    // "sticker" rows for a sticker pack, its other rows otherwise. When the
    // collection has both a case and a box (its box picture exists and it is
    // not "brimhold 2"), a box drops all but the last four rows and a case
    // all but the first eight. The list keeps the collection's own "case"
    // and "box" rows.
    std::vector<InventoryItemSolid> getItemsOfCollection(const std::string& collection, bool isItStickerPack,
                                                         bool isItBox) const;

    // The "sticker" rows in catalog order.
    std::vector<InventoryItemSolid> getAllStickers() const;

    // Uniform random picks with the system generator; nullptr when no row
    // qualifies.
    const InventoryItemSolid* getRandomSticker() const;
    // Among rows whose key is none of "sticker", "fragment", "case", "box"
    // and whose price lies in [minPrice, maxPrice].
    const InventoryItemSolid* getRandomInventoryItemTillSomePrice(float minPrice, float maxPrice) const;
    const InventoryItemSolid* getRandomInventoryItem() const;

    // A catalog price text: every "f" removed, white space trimmed, then an
    // optionally signed decimal number with an optional exponent, read
    // without regard to the process locale. A number too small for a float
    // ("1e-50") reads as 0; none when it is no number or too large a one.
    static std::optional<float> parsePrice(std::string_view text);

private:
    void index();
    const InventoryItemSolid* pick(const std::vector<size_t>& positions) const;

    std::vector<InventoryItemSolid> rows_;
    KeyPairIndex byKeys_;
    FirstMatchIndex collections_;                    // collection -> slot in byCollection_
    std::vector<std::vector<size_t>> byCollection_;  // rows of one collection, catalog order
    std::vector<size_t> stickers_;
    std::vector<std::pair<float, size_t>> weaponsByPrice_; // weapon rows, stable by price
};
