#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct FT_FaceRec_;

namespace engine {

// One font file opened at one pixel size through FreeType, without any
// window: the measures that layouts use and the glyph coverage that painters
// draw. Widths and line skips are whole pixels, as the window's glyph
// rasteriser gives them, so text measured here fits what the window draws.
// One face is used by one thread at a time; opening and closing faces is
// safe from any thread.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face of `file` at `pixelSize` (clamped to 1..1000); null when the
    // file cannot be opened, with the reason in `error`.
    static std::unique_ptr<FontFace> open(const std::filesystem::path& file, int pixelSize, std::string& error);

    // Width of one line of UTF-8 text: the glyphs' advances and the font's
    // kerning. Invalid bytes count as U+FFFD.
    int measure(std::string_view text);
    // Distance between two baselines.
    int lineSkip() const;
    // Above the baseline (positive) and below it (negative).
    int ascent() const;
    int descent() const;

    // Calls `plot(x, y, coverage)` for every pixel that `text` inks, laid out
    // as measure() does from the pen at x 0 on the baseline at y 0, y down.
    void paint(std::string_view text, const std::function<void(int x, int y, std::uint8_t coverage)>& plot);

private:
    explicit FontFace(FT_FaceRec_* face) : face_(face) {}
    int advance(unsigned glyph);
    int kerning(unsigned previous, unsigned glyph) const;

    FT_FaceRec_* face_;
    std::map<unsigned, int> advances_;
};

} // namespace engine
