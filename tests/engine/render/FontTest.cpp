/*
 * Checks text measurement against real glyph widths, using loose bounds instead of exact pixel
 * values, and how font lookup fails.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "engine/services/LogCapture.h"

using engine::Font;

TEST(FontTest, DefaultFontMeasuresLatinAndCyrillicWithRealMetrics)
{
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    // Comparing the pointers shows that the default is the same shared instance that loading by
    // name returns.
    EXPECT_EQ(font, Font::load("DejaVuSans"));

    const float wide = font->measure("WWWW", 20);
    const float narrow = font->measure("iiii", 20);
    EXPECT_GT(wide, narrow * 2);
    // The tolerance leaves room for spacing and rounding between glyphs.
    EXPECT_NEAR(font->measure("WWWWWWWW", 20), wide * 2, 2.0f);
    EXPECT_GT(font->measure("WWWW", 40), wide * 1.8f);

    const float cyrillic = font->measure("Колекція", 20);
    EXPECT_GT(cyrillic, font->measure("Колек", 20));
    // Eight letters must average over 5 units each, which zero-width glyphs would fail.
    EXPECT_GT(cyrillic, 40.0f);
    EXPECT_EQ(font->measure("", 20), 0.0f);
    EXPECT_GT(font->lineHeight(20), 20.0f);
}

TEST(FontTest, UnknownOrUnsafeFontNamesGiveNothing)
{
    engine::LogCapture log;
    EXPECT_EQ(Font::load("NoSuchFont"), nullptr);
    EXPECT_EQ(Font::load("../../etc/passwd"), nullptr);
    // Exactly one error per refused name.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}
