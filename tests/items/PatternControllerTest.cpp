/*
 * Checks how skin patterns are found and numbered. Apart from a weapon that is never patterned, a
 * skin needs both a mask for its weapon and a texture for its name; the answer for a pair is then
 * remembered, and the lookup count shows whether pictures were searched for again. The number
 * tests cover display, correction and random draw.
 */
#include "engine/services/LogCapture.h"
#include "engine/services/RandomSource.h"
#include "items/PatternController.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

TEST(Patterns, NeedBothMaskAndTextureAndAnswerFromTheCache)
{
    TestContent content;
    content.addSprite("Patterns/Masks/akr");
    content.addSprite("Patterns/Textures/Worm");
    // This weapon gets both pictures, so the false answer below can't come from a missing one.
    content.addSprite("Patterns/Masks/g22");
    content.addSprite("Patterns/Textures/Relic");
    PatternController patterns;

    EXPECT_TRUE(patterns.isSkinPatterned("akr", "Worm"));
    EXPECT_FALSE(patterns.isSkinPatterned("akr", "Plain")) << "mask without texture";
    EXPECT_FALSE(patterns.isSkinPatterned("awm", "Worm")) << "texture without mask";
    EXPECT_FALSE(patterns.isSkinPatterned("g22", "Relic")) << "never patterned";
    {
        engine::LogCapture log;
        EXPECT_FALSE(patterns.isSkinPatterned("", "")) << "a container card";
        EXPECT_FALSE(patterns.isSkinPatterned("akr", ""));
        EXPECT_TRUE(log.entries().empty()) << "no path is asked for, so none is refused";
    }
    // Taken before two questions are repeated; an unchanged count afterwards shows that both
    // answers came from the cache, even though the texture now exists.
    int lookups = patterns.resourceLookups();
    content.addSprite("Patterns/Textures/Plain");
    EXPECT_FALSE(patterns.isSkinPatterned("akr", "Plain")) << "the cached answer";
    EXPECT_TRUE(patterns.isSkinPatterned("akr", "Worm"));
    EXPECT_EQ(patterns.resourceLookups(), lookups);

    ASSERT_TRUE(patterns.getMask("akr"));
    EXPECT_EQ(patterns.getMask("akr")->filename(), "akr.png");
    EXPECT_FALSE(patterns.getTexture("Missing"));
    content.addSprite("Patterns/Textures/Missing");
    EXPECT_TRUE(patterns.getTexture("Missing")) << "a miss is not cached";
}

TEST(Patterns, NumbersAndTheirDisplayForm)
{
    struct Case {
        int pattern;
        const char* shown;
        int corrected;
    };
    // Of these only -1 is corrected, to 0. Digits are padded to three after the sign, so -5 shows
    // as -005, and a longer number such as 1234 is not cut.
    const Case cases[] = {{-1, "000", 0}, {0, "000", 0}, {7, "007", 7}, {42, "042", 42}, {123, "123", 123},
                          {999, "999", 999}, {1234, "1234", 1234}, {-5, "-005", -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(PatternController::getFormatedPattern(c.pattern), c.shown) << c.pattern;
        EXPECT_EQ(PatternController::checkPatternCorrectness(c.pattern), c.corrected) << c.pattern;
    }
    engine::RandomSource::system().seed(7);
    // Each draw must stay within 0 to 999, the numbers that three digits can show.
    for (int i = 0; i < 5000; ++i) {
        int pattern = PatternController::getrandomPattern();
        ASSERT_GE(pattern, 0);
        ASSERT_LT(pattern, 1000);
    }
    PatternController& first = PatternController::startUp();
    EXPECT_EQ(PatternController::Instance(), &first);
    EXPECT_EQ(&PatternController::startUp(), &first);
}
