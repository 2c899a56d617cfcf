#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {

// Breaks a text into the lines it is drawn in and picks its size, for a box
// of a given size (docs/ui-toolkit.md, "Text overflow").
//
// Horizontally a text either overflows its box (lines end only at line
// breaks) or wraps: lines break at blanks, and a word wider than the box
// breaks between characters. Vertically it either overflows or truncates:
// lines below the box are dropped, though the first line always stays. With
// best fit the size is the largest in [minSize, maxSize] at which the text
// fits the box without breaking a word (and, overflowing, without a line
// wider than the box); when none fits it is minSize and the modes above
// apply. Sizes are in canvas units; `scale` turns them into pixels.
class TextLayout {
public:
    struct Options {
        float width = 0.0f;    // box size in pixels
        float height = 0.0f;
        bool wrap = false;
        bool truncate = false;
        bool bestFit = false;
        int fontSize = 14;
        int minSize = 10;
        int maxSize = 40;
        float scale = 1.0f;
        bool operator==(const Options&) const = default;
    };
    // The font's measures at a pixel size: the width of one line of plain
    // text, and the distance between two baselines.
    struct Measures {
        std::function<float(int pixelSize, std::string_view text)> width;
        std::function<float(int pixelSize)> lineSkip;
    };
    struct Result {
        int pixelSize = 1;
        // Each line's runs, in order; a line may be empty.
        std::vector<std::vector<RichText::Run>> lines;
    };

    static Result layout(const std::vector<RichText::Run>& runs, const Options& options, const Measures& measures);

    // The pixel size for `size` canvas units at `scale` (at least 1).
    static int pixelSize(int size, float scale);
};

} // namespace engine
