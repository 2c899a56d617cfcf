/*
 * Checks TextLayout against a made-up font with simple arithmetic, so the expected lines can be
 * worked out by hand. Runs, options and the font's measuring functions go in; lines of runs and
 * the chosen pixel size come out. A table covers wrapping, truncation and best fit with one
 * uncoloured run, and a second test covers colours and scale.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

using engine::Color;
using engine::RichText;
using engine::TextLayout;

namespace {

// A font whose every character is half its pixel size wide and whose lines
// are their pixel size apart.
TextLayout::Measures halfWidthFont()
{
    TextLayout::Measures measures;
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped, so a two-byte character
    // counts once. At size 10, five characters measure 25 px.
    measures.width = [](int size, std::string_view text) {
        int characters = 0;
        for (char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return static_cast<float>(characters) * static_cast<float>(size) * 0.5f;
    };
    measures.lineSkip = [](int size) { return static_cast<float>(size); };
    return measures;
}

// The lines as plain texts joined by "|".
std::string joined(const TextLayout::Result& result)
{
    std::string out;
    // The separator is written for empty lines too, so a blank line between two others shows up as
    // "||".
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        if (i)
            out += "|";
        for (const RichText::Run& run : result.lines[i])
            out += run.text;
    }
    return out;
}

} // namespace

TEST(TextLayout, OverflowWrapTruncateAndBestFit)
{
    // In the best-fit rows the size follows from the box. Eight characters in 30 px need size * 4
    // <= 30, which gives 7. With wrapping in 30x20, size 10 makes two lines of 10 px, while 11
    // would need 22. At the minimum of 8 a character is 4 px wide, so two fit in 10 px, and the
    // height of 10 leaves room for one line.
    const struct {
        const char* name;
        const char* text;
        float width, height;
        bool wrap, truncate, bestFit;
        int minSize, maxSize;
        const char* lines;
        int pixelSize;
    } cases[] = {
        // Size 10 unless best fit: 5 px a character, 10 px a line.
        {"overflow runs past the box", "aa bb cc", 30, 10, false, false, false, 0, 0, "aa bb cc", 10},
        {"line breaks always count", "aa\n\nb", 30, 10, false, false, false, 0, 0, "aa||b", 10},
        {"wrap breaks at blanks", "aa bb cc", 30, 100, true, false, false, 0, 0, "aa bb|cc", 10},
        {"wrap drops blanks at the break", "aa    bb", 20, 100, true, false, false, 0, 0, "aa|bb", 10},
        {"a word wider than the box breaks", "abcdefghij x", 30, 100, true, false, false, 0, 0, "abcdef|ghij x", 10},
        {"characters are not split", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 10, 100, true, false, false, 0, 0,
         "\xC3\xA4\xC3\xA4|\xC3\xA4\xC3\xA4", 10},
        {"truncate drops lines below the box", "aa bb cc", 30, 15, true, true, false, 0, 0, "aa bb", 10},
        {"truncate keeps the first line", "aa\nbb", 30, 5, false, true, false, 0, 0, "aa", 10},
        {"overflow keeps lines below the box", "aa bb cc", 30, 15, true, false, false, 0, 0, "aa bb|cc", 10},
        {"best fit shrinks one line to the width", "aa bb cc", 30, 10, false, false, true, 4, 20, "aa bb cc", 7},
        {"best fit grows to the largest size", "a", 100, 100, false, false, true, 4, 20, "a", 20},
        {"best fit wraps rather than breaking words", "aa bb cc", 30, 20, true, false, true, 4, 20, "aa bb|cc", 10},
        {"best fit at the minimum breaks and truncates", "abcdefghij", 10, 10, true, true, true, 8, 12, "ab", 8},
    };
    for (const auto& c : cases) {
        TextLayout::Options options;
        options.width = c.width;
        options.height = c.height;
        options.wrap = c.wrap;
        options.truncate = c.truncate;
        options.bestFit = c.bestFit;
        options.fontSize = 10;
        options.minSize = c.minSize;
        options.maxSize = c.maxSize;
        TextLayout::Result result = TextLayout::layout({{c.text, std::nullopt}}, options, halfWidthFont());
        EXPECT_EQ(joined(result), c.lines) << c.name;
        EXPECT_EQ(result.pixelSize, c.pixelSize) << c.name;
    }
}

// Font size 5 times scale 2 gives 10 px, so a character is 5 px wide. The box width is not scaled:
// "aa bb" takes 25 of the 30 px and "cc" moves down. The word "bb" spans both runs yet stays
// whole, each half keeping its own colour, and the blank at the break is dropped.
TEST(TextLayout, ColoursFollowTheirTextAcrossBreaksAndTheScaleMakesPixels)
{
    const Color red{1, 0, 0, 1};
    TextLayout::Options options;
    options.width = 30;
    options.height = 100;
    options.wrap = true;
    options.fontSize = 5;
    options.scale = 2.0f;
    TextLayout::Result result =
        TextLayout::layout({{"aa b", red}, {"b cc", std::nullopt}}, options, halfWidthFont());
    EXPECT_EQ(result.pixelSize, 10);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0], (std::vector<RichText::Run>{{"aa b", red}, {"b", std::nullopt}}));
    EXPECT_EQ(result.lines[1], (std::vector<RichText::Run>{{"cc", std::nullopt}}));
}
