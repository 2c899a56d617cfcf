/*
 * Checks that colours survive the trip to eight-digit hex text and back, and that malformed text
 * is refused.
 */
#include "engine/render/Colors.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Color;
using engine::Colors;

TEST(ColorsTest, HexTextsRoundAndClampEachChannel)
{
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels clamp to 0..1, scale by 255 and round to nearest: 0.5 gives 127.5, written as 80
    // (128), while 1.4 drops to 01 and 254.6 rises to FF.
    const Case cases[] = {
        {{58 / 255.0f, 98 / 255.0f, 183 / 255.0f, 1.0f}, "#3A62B7FF"},
        {{-1.0f, 2.0f, 0.5f, 0.0f}, "#00FF8000"},
        {{1, 1, 1, 1}, "#FFFFFFFF"},
        {{std::nanf(""), 1.4f / 255.0f, 254.6f / 255.0f, 1.0f}, "#0001FFFF"}, // NaN counts as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.toHex(), c.hex);
        const auto parsed = Colors::parse(c.hex);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->toHex(), c.hex);
        EXPECT_EQ(Colors::toColor32(*parsed), Colors::toColor32(c.color)) << c.hex;
    }
    // Six digits imply alpha 255, and lower-case digits are accepted.
    EXPECT_EQ(Colors::parse("#3a62b7"), Colors::fromColor32({58, 98, 183, 255}));
    EXPECT_EQ(Colors::parse("yellow"), Colors::fromColor32({255, 255, 0, 255}));
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GGGGGG", "Red", "#FFFFFFFFFF"})
        EXPECT_FALSE(Colors::parse(bad)) << bad;
}
