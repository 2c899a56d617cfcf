#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

// Writes a sprite sheet the way the engine's sprite library reads one: the
// picture "<name>.png" and beside it "<name>.sheet.json" =
// {"sprites": [{"name", "rect": [x, y, w, h]}]}, rectangles in texels with
// the origin at the bottom-left corner, sub-sprites in sheet order.
class SpriteSheetWriter {
public:
    struct Cell {
        std::string name;
        Canvas picture;
    };

    // Lays the cells out left to right, `columns` per row, rows from the top
    // down, each cell as large as the largest picture. False when a file
    // cannot be written (the PNG writer logs why).
    static bool write(const std::filesystem::path& pngFile, const std::vector<Cell>& cells, int columns);
};
