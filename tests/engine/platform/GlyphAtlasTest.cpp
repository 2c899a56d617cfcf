#include <gtest/gtest.h>

#include "engine/platform/GlyphAtlas.h"
#include "engine/render/Font.h"
#include "engine/services/LogCapture.h"

using namespace engine;
using namespace engine::platform;

TEST(GlyphAtlas, RasterisesLatinAndCyrillicIntoAPage)
{
    GlyphAtlas atlas;
    for (char32_t code : {U'A', U'Ж', U'ї'}) {
        const GlyphAtlas::Glyph& g = atlas.glyph("", 32, code);
        EXPECT_EQ(g.page, 0) << static_cast<int>(code);
        EXPECT_GT(g.advance, 5);
        EXPECT_GT(g.rect.z, 0);
    }
    TextureRef page = atlas.page(0);
    ASSERT_NE(page.pixels, nullptr);
    // Some coverage landed inside the rectangle of "Ж".
    const GlyphAtlas::Glyph& g = atlas.glyph("", 32, U'Ж');
    int covered = 0;
    for (int y = g.rect.y; y < g.rect.y + g.rect.w; ++y)
        for (int x = g.rect.x; x < g.rect.x + g.rect.z; ++x)
            covered += page.pixels[(static_cast<std::size_t>(y) * GlyphAtlas::pageSize + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 40);
}

TEST(GlyphAtlas, LayoutPlacesGlyphsOnTheBaselineLeftToRight)
{
    GlyphAtlas atlas;
    GlyphRunCommand run;
    run.text = "HI Ю";
    run.pixelSize = 20;
    run.origin = {100, 50};
    run.scale = 2.0f;
    std::vector<GlyphAtlas::PlacedGlyph> placed;
    atlas.layout(run, placed);
    ASSERT_EQ(placed.size(), 3u);   // the space draws nothing
    for (std::size_t i = 1; i < placed.size(); ++i)
        EXPECT_GT(placed[i].min.x, placed[i - 1].min.x);
    GlyphAtlas::Metrics m = atlas.metrics("", 20);
    for (const auto& p : placed) {
        // Capitals without descenders stand on the baseline and stay below the ascent.
        EXPECT_NEAR(p.min.y, 50.0f, 2.0f);
        EXPECT_GT(p.max.y, 50.0f + 2.0f * 10);
        EXPECT_LE(p.max.y, 50.0f + 2.0f * m.ascent);
    }
    // The pen reaches the last glyph after the measured width of what precedes it.
    EXPECT_NEAR(placed.back().min.x, 100.0f + 2.0f * (atlas.measure("", 20, "HI ") + atlas.glyph("", 20, U'Ю').left),
                2.0f);
}

TEST(GlyphAtlas, MissingFontFallsBackToTheDefaultOnce)
{
    LogCapture log;
    {
        GlyphAtlas atlas;
        EXPECT_GT(atlas.glyph("/nowhere/font.ttf", 16, U'x').advance, 0);
        EXPECT_GT(atlas.glyph("/nowhere/font.ttf", 16, U'y').advance, 0);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.hasFragment(LogLevel::Warning, "/nowhere/font.ttf"));
}

// The interface's fonts live for the whole run and close at exit, after the
// window's atlas has gone: the atlas must not shut the font library down
// under them.
TEST(GlyphAtlas, InterfaceFontsOutliveTheAtlas)
{
    std::shared_ptr<Font> font;
    {
        GlyphAtlas atlas;
        font = Font::load("DejaVuSans");
        ASSERT_TRUE(font);
    }
    LogCapture capture;
    EXPECT_GT(font->measure("still measures", 23), 0.0f);
    EXPECT_EQ(capture.count(LogLevel::Error), 0u);
}

// The interface measures text without the window (preferred widths, fitted
// boxes) and the window draws it with its own glyphs: both must agree to the
// pixel, or a box fitted headless would cut or pad what the window draws.
TEST(GlyphAtlas, DrawsTextAsWideAsTheInterfaceMeasuresIt)
{
    GlyphAtlas atlas;
    std::shared_ptr<Font> font = Font::load("DejaVuSans");
    ASSERT_TRUE(font);
    const char* texts[] = {"AV To Wa", "\"Origin\" Case", "StatTrack AKR | Worm", "0.62 -> 0.50",
                           "Колекція «Схід»", "Ї ґ є", "a\xFF" "b", "fi ffl ..."};
    for (int size : {9, 14, 20, 27, 40, 64})
        for (const char* text : texts) {
            EXPECT_EQ(font->measure(text, size), static_cast<float>(atlas.measure("", size, text)))
                << "\"" << text << "\" at " << size;
            EXPECT_EQ(font->lineHeight(size), static_cast<float>(atlas.metrics("", size).lineSkip)) << size;
        }
}
