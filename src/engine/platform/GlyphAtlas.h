#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/DrawList.h"

struct _TTF_Font;

namespace engine::platform {

// Glyphs rasterised with SDL_ttf into CPU atlas pages (RGBA8, white with the
// coverage in alpha, rows bottom-up), so text draws as textured quads through
// the same path as images. Glyphs are added on first use; a page's version
// changes when glyphs are added, which re-uploads it. Works without a GL
// context or a display (headless measuring); not thread-safe.
class GlyphAtlas {
public:
    // The font used when a run names none or its font cannot be opened.
    static constexpr const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int pageSize = 1024;

    struct Glyph {
        int page = -1;          // -1: nothing to draw (space, or missing glyph)
        glm::ivec4 rect{0};     // x, y (bottom row), width, height in the page
        int left = 0;           // from the pen position to the bitmap's left edge
        int top = 0;            // from the baseline up to the bitmap's top edge
        int advance = 0;
    };

    struct Metrics {
        int ascent = 0;
        int descent = 0;        // negative: below the baseline
        int lineSkip = 0;
    };

    // One glyph placed on screen, ready to draw.
    struct PlacedGlyph {
        int page;
        glm::vec2 min, max;     // screen pixels
        glm::vec4 uv;           // u0, v0, u1, v1 in the page
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of `codepoint`; rasterises it on first use. A font that cannot
    // be opened is logged once and replaced by the default font; a codepoint
    // the font lacks draws the font's missing-glyph box.
    const Glyph& glyph(const std::string& font, int pixelSize, char32_t codepoint);
    Metrics metrics(const std::string& font, int pixelSize);

    // Width in pixels of one line of UTF-8 text (kerning included).
    int measure(const std::string& font, int pixelSize, const std::string& text);

    // Lays out a run on one line from its origin; appends one entry per
    // visible glyph. Invalid UTF-8 bytes show as U+FFFD.
    void layout(const GlyphRunCommand& run, std::vector<PlacedGlyph>& out);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page as an image for the renderer; valid until the next glyph is added.
    TextureRef page(int index) const;

private:
    struct Page {
        std::uint64_t key = 0;
        std::uint64_t version = 1;
        std::vector<std::uint8_t> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // shelfY counts from the top row
    };

    _TTF_Font* openFont(const std::string& font, int pixelSize);
    Glyph rasterise(_TTF_Font* handle, char32_t codepoint);
    bool place(int width, int height, int& page, int& x, int& yTop);

    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
    std::vector<std::unique_ptr<Page>> pages_;
    bool ttfReady_ = false;
};

} // namespace engine::platform
