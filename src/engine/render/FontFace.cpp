/*
 * Measures and paints single lines of text with a FreeType face fixed at one pixel size. measure
 * and paint walk the text alike, adding kerning and then the cached whole-pixel advance of each
 * glyph, so their layouts agree. The face has one glyph slot that every load overwrites, which
 * dictates the order of steps in paint.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// 26.6 fixed point to whole pixels, rounded up as the window's glyph
// rasteriser rounds its metrics.
int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// The font library, started on first use and kept for the whole run (faces
// are cached until exit). FreeType lets faces work in parallel but not be
// opened or closed so: the lock guards those.
std::mutex libraryLock;
FT_Library library(std::string& error)
{
    static FT_Library handle = nullptr;
    // The library is started once, and its result is kept: after a failure each later call reports
    // the same error. open calls this with libraryLock held.
    static FT_Error started = FT_Init_FreeType(&handle);
    if (started != 0)
        error = "cannot start the font library (error " + std::to_string(started) + ")";
    return started == 0 ? handle : nullptr;
}

} // namespace

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file, int pixelSize, std::string& error)
{
    std::lock_guard lock(libraryLock);
    FT_Library fonts = library(error);
    if (!fonts)
        return nullptr;
    FT_Face face = nullptr;
    if (const FT_Error failed = FT_New_Face(fonts, file.c_str(), 0, &face)) {
        error = "cannot open " + file.string() + " (error " + std::to_string(failed) + ")";
        return nullptr;
    }
    // Sizes are in 64ths: 14 pixels become 896. Zero resolutions below mean 72 dpi, where a point
    // equals a pixel.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::clamp(pixelSize, 1, 1000)) * 64;
    if (const FT_Error failed = FT_Set_Char_Size(face, 0, size, 0, 0)) {
        error = "cannot size " + file.string() + " at " + std::to_string(pixelSize) + " (error " +
                std::to_string(failed) + ")";
        // No FontFace owns the face yet, so it is released by hand. The destructor would try to
        // take the lock that is already held here.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face));
}

FontFace::~FontFace()
{
    std::lock_guard lock(libraryLock);
    FT_Done_Face(face_);
}

int FontFace::advance(unsigned glyph)
{
    if (auto found = advances_.find(glyph); found != advances_.end())
        return found->second;
    // A glyph that fails to load is cached with advance 0 and not tried again. Otherwise the width
    // rounds up: 449 64ths become 8 pixels.
    int pixels = 0;
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) == 0)
        pixels = ceilPixels(face_->glyph->metrics.horiAdvance);
    advances_.emplace(glyph, pixels);
    return pixels;
}

int FontFace::kerning(unsigned previous, unsigned glyph) const
{
    FT_Vector delta{};
    // Glyph index 0 stands for the start of the line and also for a character the font lacks;
    // neither is kerned with what follows.
    if (previous == 0 || !FT_HAS_KERNING(face_) ||
        FT_Get_Kerning(face_, previous, glyph, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return static_cast<int>(delta.x >> 6);
}

int FontFace::measure(std::string_view text)
{
    int width = 0;
    unsigned previous = 0;
    for (char32_t code : Utf8::decode(text)) {
        const unsigned glyph = FT_Get_Char_Index(face_, code);
        width += kerning(previous, glyph) + advance(glyph);
        previous = glyph;
    }
    return width;
}

// The face's height is in font units; y_scale brings it to 64ths of a pixel at this size.
int FontFace::lineSkip() const { return ceilPixels(FT_MulFix(face_->height, face_->size->metrics.y_scale)); }

int FontFace::ascent() const { return ceilPixels(FT_MulFix(face_->ascender, face_->size->metrics.y_scale)); }

// The descender is normally negative, so rounding up moves it towards the baseline: -200 64ths
// become -3 pixels.
int FontFace::descent() const { return ceilPixels(FT_MulFix(face_->descender, face_->size->metrics.y_scale)); }

void FontFace::paint(std::string_view text, const std::function<void(int x, int y, std::uint8_t coverage)>& plot)
{
    int pen = 0;
    unsigned previous = 0;
    for (char32_t code : Utf8::decode(text)) {
        const unsigned glyph = FT_Get_Char_Index(face_, code);
        pen += kerning(previous, glyph);
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = face_->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            // Bitmaps in other pixel modes are not plotted, but the pen still moves on past them.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                for (unsigned row = 0; row < bitmap.rows; ++row)
                    for (unsigned column = 0; column < bitmap.width; ++column)
                        if (const std::uint8_t value = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(column)])
                            plot(pen + slot->bitmap_left + static_cast<int>(column),
                                 static_cast<int>(row) - slot->bitmap_top, value);
        }
        // This must follow the plotting: advance may load the glyph again and overwrite the slot
        // whose bitmap was being read.
        pen += advance(glyph);
        previous = glyph;
    }
}

} // namespace engine
