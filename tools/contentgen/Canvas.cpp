/*
 * Draws shapes into a top-down array of RGBA8 pixels and saves the result as a PNG. Every shape
 * and every copied canvas ends in blend(), which cuts at the picture's edges and mixes by alpha,
 * so callers may pass coordinates that lie partly or wholly outside. Gradients and frames are
 * built from fillRect(). Later calls mix over earlier ones, so the order of drawing decides what
 * is on top.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace {

// Goes from `from` at t = 0 to `to` at t = 255; the added 127 rounds to the nearest step. From 10
// to 20 at t = 128: (1270 + 2560 + 127) / 255 = 15.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, int t)
{
    return static_cast<std::uint8_t>((from * (255 - t) + to * t + 127) / 255);
}

} // namespace

// A negative size becomes 0, which gives an empty picture. pixels_ is sized from width_ and
// height_, so those two must stay declared before it.
Canvas::Canvas(int width, int height, engine::Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
{
}

engine::Color32 Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::blend(int x, int y, engine::Color32 color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a == 0)
        return;
    auto& target = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (color.a == 255) {
        target = color;
        return;
    }
    const int a = color.a;
    // The new alpha adds what the old one still contributes: 128 over 128 gives 128 + 128 * 127 /
    // 255 = 191.
    target = {mix(target.r, color.r, a), mix(target.g, color.g, a), mix(target.b, color.b, a),
              static_cast<std::uint8_t>(a + target.a * (255 - a) / 255)};
}

void Canvas::fillRect(int x, int y, int w, int h, engine::Color32 color)
{
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row)
        for (int column = std::max(x, 0); column < std::min(x + w, width_); ++column)
            blend(column, row, color);
}

void Canvas::fillGradient(int x, int y, int w, int h, engine::Color32 top, engine::Color32 bottom)
{
    for (int row = 0; row < h; ++row) {
        // Dividing by h - 1 makes the last row exactly `bottom`: h = 5 gives t = 0, 63, 127, 191,
        // 255. A single row takes `top` and avoids a division by zero.
        const int t = h > 1 ? row * 255 / (h - 1) : 0;
        const engine::Color32 color{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                                    mix(top.a, bottom.a, t)};
        fillRect(x, y + row, w, 1, color);
    }
}

void Canvas::fillCircle(int cx, int cy, int radius, engine::Color32 color)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                blend(cx + dx, cy + dy, color);
}

void Canvas::fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, engine::Color32 color)
{
    // The sign tells on which side of the line a-b the point p lies; 0 means on the line.
    const auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    const long area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0)
        return;
    const int minX = std::max(std::min({x0, x1, x2}), 0), maxX = std::min(std::max({x0, x1, x2}), width_ - 1);
    const int minY = std::max(std::min({y0, y1, y2}), 0), maxY = std::min(std::max({y0, y1, y2}), height_ - 1);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const long a = edge(x1, y1, x2, y2, x, y), b = edge(x2, y2, x0, y0, x, y), c = edge(x0, y0, x1, y1, x, y);
            // The corners may come in either turning order, so the signs are compared with that of
            // the whole area. Pixels on an edge count as inside.
            const bool inside = area > 0 ? (a >= 0 && b >= 0 && c >= 0) : (a <= 0 && b <= 0 && c <= 0);
            if (inside)
                blend(x, y, color);
        }
}

void Canvas::frame(int x, int y, int w, int h, int thickness, engine::Color32 color)
{
    fillRect(x, y, w, thickness, color);
    fillRect(x, y + h - thickness, w, thickness, color);
    // The sides leave out the corners that the top and bottom bars have covered, so a translucent
    // colour is not blended there twice.
    fillRect(x, y + thickness, thickness, h - 2 * thickness, color);
    fillRect(x + w - thickness, y + thickness, thickness, h - 2 * thickness, color);
}

void Canvas::draw(const Canvas& source, int x, int y)
{
    for (int row = 0; row < source.height_; ++row)
        for (int column = 0; column < source.width_; ++column)
            blend(x + column, y + row, source.pixels_[static_cast<std::size_t>(row) * source.width_ + column]);
}

void Canvas::drawScaled(const Canvas& source, int x, int y, int w, int h)
{
    if (source.width_ == 0 || source.height_ == 0)
        return;
    // Multiplying before dividing keeps the index below the source size: 4 columns drawn into 8
    // read 0, 0, 1, 1, 2, 2, 3, 3. With w or h of 0 the loops do not run, so nothing is divided by
    // zero.
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            blend(x + column, y + row, source.pixel(column * source.width_ / w, row * source.height_ / h));
}

bool Canvas::savePng(const std::filesystem::path& file) const
{
    // The engine's textures keep their rows bottom-up.
    engine::Texture texture(width_, height_);
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (int row = 0; row < height_; ++row) {
        const auto* source = &pixels_[static_cast<std::size_t>(height_ - 1 - row) * width_];
        auto* target = &bytes[static_cast<std::size_t>(row) * width_ * 4];
        for (int column = 0; column < width_; ++column) {
            target[4 * column] = source[column].r;
            target[4 * column + 1] = source[column].g;
            target[4 * column + 2] = source[column].b;
            target[4 * column + 3] = source[column].a;
        }
    }
    texture.setPixels(std::move(bytes));
    return texture.savePng(file);
}
