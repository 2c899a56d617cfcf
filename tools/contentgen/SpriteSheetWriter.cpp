/*
 * Packs pictures into a uniform grid on one canvas, saves that as a PNG and then writes the named
 * rectangles as JSON beside it. One loop both draws each picture and records its rectangle, so the
 * two agree. A failed PNG save returns before the JSON is touched.
 */
#include "SpriteSheetWriter.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

bool SpriteSheetWriter::write(const std::filesystem::path& pngFile, const std::vector<Cell>& cells, int columns)
{
    if (cells.empty() || columns <= 0)
        return false;
    int cellWidth = 0, cellHeight = 0;
    for (const auto& cell : cells) {
        cellWidth = std::max(cellWidth, cell.picture.width());
        cellHeight = std::max(cellHeight, cell.picture.height());
    }
    columns = std::min<int>(columns, static_cast<int>(cells.size()));
    // Rounds up so that a part-filled last row gets its space: 7 cells in 3 columns give (7 + 2) /
    // 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Canvas sheet(columns * cellWidth, rows * cellHeight);
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int rowFromTop = static_cast<int>(i) / columns;
        const auto& picture = cells[i].picture;
        const int left = column * cellWidth;
        const int top = rowFromTop * cellHeight;
        sheet.draw(picture, left, top);
        // Flips to a bottom-left origin: a picture 60 high at top 100 of a 200 high sheet gets 40.
        const int bottom = sheet.height() - top - picture.height();
        sprites.push_back({{"name", cells[i].name}, {"rect", {left, bottom, picture.width(), picture.height()}}});
    }
    if (!sheet.savePng(pngFile))
        return false;
    std::filesystem::path metaFile = pngFile;
    metaFile.replace_extension(".sheet.json");
    std::ofstream meta(metaFile);
    meta << nlohmann::json{{"sprites", sprites}}.dump(1) << "\n";
    return static_cast<bool>(meta.flush());
}
