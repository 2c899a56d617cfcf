#pragma once

#include <span>
#include <string>
#include <string_view>

// The rarity codes that `InventoryItem::skinrarity` and the catalog's `Rarity`
// hold, lowest first, with the word a fragment stack carries, the label and
// colour the preview and banner show, and the card-bottom position in the
// sprite sheet "rarity". This table is the one place that knows them.
class Rarity {
public:
    struct Info {
        std::string_view code;
        std::string_view word;   // "" for "c", which has no fragments
        std::string_view label;  // "" for "n"
        std::string_view colour; // "#RRGGBB"
        int sheetIndex;          // -1 for "n": its card bottom is "case_bottom"
    };

    // Every code in rising order: "c", "unc", "r", "e", "l", "a", then "n".
    static std::span<const Info> all();

    // The row of a code, compared exactly; nullptr for any other text.
    static const Info* byCode(std::string_view code);

    // The row of a fragment word ("uncommon" ... "nameless"), compared
    // exactly; nullptr for any other text, "" included.
    static const Info* byWord(std::string_view word);

    // The code of a fragment word, "" when the text is no word.
    static std::string codeOfWord(std::string_view word);

    // Position of the code's card bottom in the sheet "rarity", -1 for "n"
    // and for unknown codes.
    static int sheetIndex(std::string_view code);
};
