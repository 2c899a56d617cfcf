/*
 * Checks how RichText turns colour markup into runs of text with an optional colour, and into
 * visible text without the tags. Paired tags nest, and the inner colour wins. A tag that is
 * malformed or has no partner stays in the output as ordinary characters. Long nested and
 * pseudo-random markup is fed in at the end.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/Colors.h"

using engine::Color;
using engine::Colors;
using engine::RichText;
using Runs = std::vector<engine::RichText::Run>;

namespace {
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
} // namespace

TEST(RichTextTest, ColourTagsNestAndTakeEffect)
{
    EXPECT_EQ(RichText::parse("plain"), (Runs{{"plain", std::nullopt}}));
    EXPECT_EQ(RichText::parse("<color=#3A62B7FF>Rare</color>"),
              (Runs{{"Rare", Colors::fromColor32({58, 98, 183, 255})}}));
    EXPECT_EQ(RichText::parse("a<color=red>b<color=#0000ff>c</color>d</color>e"),
              (Runs{{"a", std::nullopt}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", std::nullopt}}));
    // The two red pieces touch once their tags are gone, so parse joins them into one run. Quotes
    // around the colour value are dropped.
    EXPECT_EQ(RichText::parse("<color=\"red\">x</color><color=red>y</color>"), (Runs{{"xy", kRed}}));
    EXPECT_EQ(RichText::visibleText("<color=red>Ak</color>-47 <color=#00FF00>Skin</color>"), "Ak-47 Skin");
}

TEST(RichTextTest, MalformedTagsDrawAsTheirOwnText)
{
    const char* cases[] = {
        "<color=#12345>x</color>",     // bad hex length: both tags literal
        "<color=nocolour>x</color>",   // unknown colour name
        "<color=#FF0000 x",            // no closing bracket
        "x</color>",                   // close without open
        "<color=red>never closed",     // open without close
        "<color=><</color",            // empty value, broken close
        "<<color=>>",
        "<",
        "",
        "<color=#GG0000>x</color>",
    };
    for (const char* markup : cases) {
        std::string expected = markup;
        EXPECT_EQ(RichText::visibleText(markup), expected) << markup;
    }
    // The first close uses up the only open tag, so the second has no partner and comes out
    // uncoloured.
    EXPECT_EQ(RichText::parse("<color=red>a</color></color>"),
              (Runs{{"a", kRed}, {"</color>", std::nullopt}}));
    // The single close pairs with the nearest open tag, blue. Red stays unclosed, so it becomes
    // text and colours nothing.
    EXPECT_EQ(RichText::parse("<color=red><color=blue>a</color>"),
              (Runs{{"<color=red>", std::nullopt}, {"a", kBlue}}));
}

TEST(RichTextTest, DeepAndRandomMarkupNeverBreaks)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<color=red>";
    deep += "core";
    for (int i = 0; i < 5000; ++i)
        deep += "</color>";
    EXPECT_EQ(RichText::visibleText(deep), "core");

    const std::string alphabet = "<>/=#colr0aF\"x";
    // The fixed seed and unsigned wrap-around produce the same strings on every run, so a failure
    // can be repeated.
    std::uint32_t state = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string markup;
        for (int i = 0; i < 40; ++i) {
            state = state * 1664525u + 1013904223u;
            markup += alphabet[(state >> 16) % alphabet.size()];
        }
        const std::string visible = RichText::visibleText(markup);
        EXPECT_LE(visible.size(), markup.size());
    }
}
