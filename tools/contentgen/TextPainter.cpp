/*
 * Draws a line of text by shrinking it until it fits, then blending its glyph coverage into the
 * canvas. Each pixel size is opened once, on first use, and kept in a map that later calls share.
 */
#include "TextPainter.h"

#include <stdexcept>

// Opening one size here makes a bad font file fail at construction, not at the first draw.
TextPainter::TextPainter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) { font(16); }

TextPainter::~TextPainter() = default;

engine::FontFace& TextPainter::font(int pixelSize)
{
    if (auto found = fonts_.find(pixelSize); found != fonts_.end())
        return *found->second;
    std::string error;
    std::unique_ptr<engine::FontFace> opened = engine::FontFace::open(fontFile_, pixelSize, error);
    if (!opened)
        throw std::runtime_error("cannot open the font: " + error);
    return *fonts_.emplace(pixelSize, std::move(opened)).first->second;
}

void TextPainter::drawCentred(Canvas& canvas, std::string_view text, int cx, int cy, int pixelSize, int maxWidth,
                              engine::Color32 color)
{
    if (text.empty())
        return;
    // Taken before the first call to font, which may insert into the map and does no locking
    // itself.
    std::lock_guard lock(mutex_);
    int size = pixelSize;
    // Stops at 6, or at 5 from an odd start, even if the text is still too wide.
    while (size > 6 && font(size).measure(text) > maxWidth)
        size -= 2;
    engine::FontFace& face = font(size);
    // The line's box spans the font's ascent and descent, centred on (cx, cy).
    const int left = cx - face.measure(text) / 2;
    // With ascent 15 and descent -5 the box is 20 high and the baseline lands at cy + 5.
    const int baseline = cy - (face.ascent() - face.descent()) / 2 + face.ascent();
    face.paint(text, [&](int x, int y, std::uint8_t coverage) {
        canvas.blend(left + x, baseline + y,
                     {color.r, color.g, color.b, static_cast<std::uint8_t>(coverage * color.a / 255)});
    });
}
