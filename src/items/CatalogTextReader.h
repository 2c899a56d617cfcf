#pragma once

#include "items/InventoryItemSolid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the catalog text (a JSON array of row objects, docs/catalog-format.md)
// in one pass, keeping only the rows: a strict JSON reader of its own, since a
// general document parser costs several times as much on a large catalog.
// Strings are taken as UTF-8 without checking it; a UTF-8 byte-order mark
// before the text is ignored.
//
// Besides malformed rows, rows that the game could not store are skipped:
// one holding a control character (NUL included) in any member, which the
// item's XML form cannot carry, and one whose save key would be longer than
// the save file takes (SaveKeys::longestForRow).
class CatalogTextReader {
public:
    struct Result {
        std::vector<InventoryItemSolid> rows;
        // One text per skipped row: which row, and what is wrong with it.
        std::vector<std::string> skipped;
    };

    // The rows of `text`, or none when the text is not a JSON array.
    static std::optional<Result> read(std::string_view text);

    // Why a well-formed row cannot be kept (member "Key" holds the control
    // character \u0000), or none when it can.
    static std::optional<std::string> unstorable(const InventoryItemSolid& row);

    // `text` with each control character written as \uXXXX, for messages.
    static std::string printable(std::string_view text);
};
