#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/Color32.h"

// A picture being drawn: RGBA8 pixels, rows top-down as the picture reads
// (pixel (0, 0) is the top-left corner). Drawing outside the picture is cut
// at its edges. The pixels belong to the canvas.
class Canvas {
public:
    Canvas(int width, int height, engine::Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    engine::Color32 pixel(int x, int y) const;
    // Blends `color` over the pixel by its alpha; outside the picture: ignored.
    void blend(int x, int y, engine::Color32 color);

    void fillRect(int x, int y, int w, int h, engine::Color32 color);
    // Fills the rectangle with a vertical gradient from `top` to `bottom`.
    void fillGradient(int x, int y, int w, int h, engine::Color32 top, engine::Color32 bottom);
    void fillCircle(int cx, int cy, int radius, engine::Color32 color);
    // Fills the triangle (x0, y0), (x1, y1), (x2, y2).
    void fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, engine::Color32 color);
    // Outline of `thickness` pixels just inside the rectangle.
    void frame(int x, int y, int w, int h, int thickness, engine::Color32 color);
    // Draws `source` with its top-left corner at (x, y), blended.
    void draw(const Canvas& source, int x, int y);
    // `source` scaled (nearest pixel) into the rectangle, blended.
    void drawScaled(const Canvas& source, int x, int y, int w, int h);

    // Writes the picture as a PNG file (through the engine's texture writer);
    // false, logged by the writer, on failure.
    bool savePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<engine::Color32> pixels_;
};
