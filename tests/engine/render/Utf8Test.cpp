/*
 * Checks that UTF-8 decodes to code points and that broken bytes become U+FFFD, where an overlong
 * form or a surrogate yields one replacement per byte.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, DecodesAndReplacesBrokenBytes)
{
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // "a\xFF" and "b" are separate literals because b is a hex digit and would be read into the
    // escape.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", U"При"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xD0", U"\uFFFD"},                 // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},       // overlong form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Utf8::decode(c.text), c.expected) << c.text;
}
