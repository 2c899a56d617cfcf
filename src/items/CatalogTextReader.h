#pragma once

#include "items/InventoryItemSolid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the catalog text (a JSON array of row objects, docs/catalog-format.md)
// in one pass, keeping only the rows: a strict JSON reader of its own, since a
// general document parser costs several times as much on a large catalog.
// Strings are taken as UTF-8 without checking it.
class CatalogTextReader {
public:
    struct Result {
        std::vector<InventoryItemSolid> rows;
        // One text per skipped row: which row, and what is wrong with it.
        std::vector<std::string> skipped;
    };

    // The rows of `text`, or none when the text is not a JSON array.
    static std::optional<Result> read(std::string_view text);
};
