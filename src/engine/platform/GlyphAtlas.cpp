/*
 * Turns text into positioned quads over shared texture pages. A glyph request looks in the glyph
 * cache first; on a miss it opens the font, renders the glyph, crops it to its ink, reserves a
 * slot in the newest page and copies the coverage there. Measuring and layout walk the decoded
 * text through that same cache, so both can add glyphs and pages. A page reference taken before a
 * run is laid out may therefore carry an older version number than the page has afterwards.
 */
#include "engine/platform/GlyphAtlas.h"

#include <algorithm>
#include <set>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/platform/TextureCache.h"
#include "engine/render/Utf8.h"
#include "engine/services/Log.h"

namespace engine::platform {

namespace {

// Empty pixels to the right of and below each glyph, so that filtering at its edge does not pick
// up a neighbour.
constexpr int padding = 1;

} // namespace

GlyphAtlas::GlyphAtlas()
{
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Log::error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
}

GlyphAtlas::~GlyphAtlas()
{
    // A font that failed to open shares the default font's handle.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : fonts_)
        if (font != nullptr)
            open.insert(font);
    // The set holds each handle once, so a shared one is not closed twice. Fonts must be closed
    // before TTF_Quit.
    for (TTF_Font* font : open)
        TTF_CloseFont(font);
    if (ttfReady_)
        TTF_Quit();
}

_TTF_Font* GlyphAtlas::openFont(const std::string& font, int pixelSize)
{
    if (!ttfReady_)
        return nullptr;
    // Clamping before the key is built makes sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::string file = font.empty() ? defaultFont : font;
    auto key = std::make_pair(file, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    TTF_Font* handle = TTF_OpenFont(file.c_str(), pixelSize);
    if (handle == nullptr && file != defaultFont) {
        Log::warning("text: font " + file + " does not open (" + TTF_GetError() + "); using the default font");
        // The recursion goes one level deep at most, because the nested call asks for the default
        // font and cannot enter this branch again.
        handle = openFont(defaultFont, pixelSize);
    } else if (handle == nullptr) {
        Log::error(std::string("text: the default font does not open: ") + TTF_GetError());
    }
    // A null handle is stored too, so a font that failed is neither opened nor logged again.
    fonts_[key] = handle;
    return handle;
}

GlyphAtlas::Metrics GlyphAtlas::metrics(const std::string& font, int pixelSize)
{
    Metrics m;
    if (TTF_Font* handle = openFont(font, pixelSize)) {
        m.ascent = TTF_FontAscent(handle);
        m.descent = TTF_FontDescent(handle);
        m.lineSkip = TTF_FontLineSkip(handle);
    }
    return m;
}

// Reserves a slot by filling shelves from left to right and top to bottom. Only the last page is
// tried; space left on earlier pages is not revisited. Returns false, leaving the outputs
// untouched, when the glyph is too large even for an empty page.
bool GlyphAtlas::place(int width, int height, int& page, int& x, int& yTop)
{
    if (width + padding > pageSize || height + padding > pageSize)
        return false;
    auto fits = [&](Page& p) {
        // A full shelf is closed here, so this check also moves the cursor. With shelfX 1015 and a
        // width of 10, 1015 + 10 + 1 exceeds 1024, and the glyph starts a new shelf below the
        // tallest one so far.
        if (p.shelfX + width + padding > pageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        return p.shelfY + height + padding <= pageSize;
    };
    if (pages_.empty() || !fits(*pages_.back())) {
        auto fresh = std::make_unique<Page>();
        fresh->key = TextureCache::newPlatformKey();
        fresh->pixels.assign(static_cast<std::size_t>(pageSize) * pageSize * 4, 0);
        // White with zero alpha, so filtering at glyph edges stays white.
        for (std::size_t i = 0; i < fresh->pixels.size(); i += 4)
            fresh->pixels[i] = fresh->pixels[i + 1] = fresh->pixels[i + 2] = 255;
        pages_.push_back(std::move(fresh));
    }
    Page& p = *pages_.back();
    page = static_cast<int>(pages_.size()) - 1;
    x = p.shelfX;
    yTop = p.shelfY;
    p.shelfX += width + padding;
    p.shelfHeight = std::max(p.shelfHeight, height + padding);
    return true;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(_TTF_Font* handle, char32_t codepoint)
{
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(handle, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    // Set before rendering, so a glyph that cannot be drawn or placed still moves the pen.
    glyph.advance = advance;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr)
        return glyph;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which is why the alpha lookup
    // below can read offset 3.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr)
        return glyph;

    // Only the inked part goes into the atlas, so a glyph's quad covers no
    // more pixels than it must.
    SDL_LockSurface(surface);
    auto alpha = [&](int col, int row) {
        return static_cast<const std::uint8_t*>(surface->pixels)[row * surface->pitch + col * 4 + 3];
    };
    // The box starts inverted; right stays -1 when no pixel has ink, and that is what the test
    // before placing relies on.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int row = 0; row < surface->h; ++row)
        for (int col = 0; col < surface->w; ++col)
            if (alpha(col, row) != 0) {
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    int inkWidth = right - left + 1, inkHeight = bottom - top + 1;
    int page = 0, x = 0, yTop = 0;
    if (right >= 0 && place(inkWidth, inkHeight, page, x, yTop)) {
        Page& p = *pages_[page];
        for (int row = 0; row < inkHeight; ++row) {
            // Shelves count from the top while page rows are stored bottom-up. A 12-pixel-high
            // glyph at yTop 0 fills rows 1023 down to 1012, and its rect.y is 1024 - 0 - 12 =
            // 1012.
            int pageRow = pageSize - 1 - (yTop + row);
            std::uint8_t* target = p.pixels.data() + (static_cast<std::size_t>(pageRow) * pageSize + x) * 4;
            // Only alpha is copied, since the page was filled with white when it was created.
            for (int col = 0; col < inkWidth; ++col)
                target[col * 4 + 3] = alpha(left + col, top + row);
        }
        ++p.version;
        glyph.page = page;
        glyph.rect = {x, pageSize - yTop - inkHeight, inkWidth, inkHeight};
        // A rendered glyph spans the font's full height with its origin where
        // the pen stood (shifted left when the glyph reaches behind the pen).
        glyph.left = std::min(0, minX) + left;
        glyph.top = TTF_FontAscent(handle) - top;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const std::string& font, int pixelSize, char32_t codepoint)
{
    auto key = std::make_tuple(font, pixelSize, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end())
        return found->second;
    Glyph glyph;
    if (TTF_Font* handle = openFont(font, pixelSize))
        glyph = rasterise(handle, codepoint);
    // Blank results are cached as well, so a failed glyph is not rendered again. The returned
    // reference survives later insertions, because map nodes do not move.
    return glyphs_.emplace(key, glyph).first->second;
}

int GlyphAtlas::measure(const std::string& font, int pixelSize, const std::string& text)
{
    TTF_Font* handle = openFont(font, pixelSize);
    int width = 0;
    char32_t previous = 0;
    for (char32_t code : Utf8::decode(text)) {
        // Kerning needs a pair, so the first character gets none. The sum matches the pen movement
        // in layout at scale 1.
        if (handle != nullptr && previous != 0)
            width += TTF_GetFontKerningSizeGlyphs32(handle, previous, code);
        width += glyph(font, pixelSize, code).advance;
        previous = code;
    }
    return width;
}

void GlyphAtlas::layout(const GlyphRunCommand& run, std::vector<PlacedGlyph>& out)
{
    TTF_Font* handle = openFont(run.font, run.pixelSize);
    float penX = run.origin.x;
    char32_t previous = 0;
    for (char32_t code : Utf8::decode(run.text)) {
        if (handle != nullptr && previous != 0)
            penX += run.scale * static_cast<float>(TTF_GetFontKerningSizeGlyphs32(handle, previous, code));
        // Called for spaces too, because their advance is needed even though they produce no quad.
        const Glyph& g = glyph(run.font, run.pixelSize, code);
        if (g.page >= 0 && code != U' ') {
            PlacedGlyph placed;
            placed.page = g.page;
            // The quad's bottom lies top minus height from the baseline: with top 10 and height 12
            // it starts 2 pixels below it, times the scale.
            placed.min = {penX + run.scale * static_cast<float>(g.left),
                          run.origin.y + run.scale * static_cast<float>(g.top - g.rect.w)};
            placed.max = placed.min + run.scale * glm::vec2(g.rect.z, g.rect.w);
            float size = static_cast<float>(pageSize);
            placed.uv = {g.rect.x / size, g.rect.y / size, (g.rect.x + g.rect.z) / size, (g.rect.y + g.rect.w) / size};
            out.push_back(placed);
        }
        penX += run.scale * static_cast<float>(g.advance);
        previous = code;
    }
}

TextureRef GlyphAtlas::page(int index) const
{
    TextureRef ref;
    if (index < 0 || index >= pageCount())
        return ref;
    // The pixels are borrowed from the page, not copied, so the reference must not outlive the
    // atlas.
    const Page& p = *pages_[index];
    ref.key = p.key;
    ref.version = p.version;
    ref.width = ref.height = pageSize;
    ref.pixels = p.pixels.data();
    return ref;
}

} // namespace engine::platform
