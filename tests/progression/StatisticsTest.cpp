/*
 * Checks the texts of the statistics screen: play time, win rate, ring percentages and counter
 * lines in three languages. The formatters are called directly with plain values and need no
 * stored state, so the tests can run in any order.
 */
#include "progression/PlayTime.h"
#include "progression/Statistics.h"

#include <gtest/gtest.h>

// 7380 seconds is 2 x 3600 + 3 x 60. Seconds left over are cut, not rounded, so 3599.9 stays at 59
// minutes. An unknown language such as 7 falls back to English.
TEST(PlayTime, HoursAndMinutesByLanguage)
{
    EXPECT_EQ(PlayTime::format(7380, 0), "<color=#9F9F9F>Total time in game: </color>2 hour(s) 3 minute(s)");
    EXPECT_EQ(PlayTime::format(7380, 1), "<color=#9F9F9F>Общее время в игре: </color>2 час(-а) 3 минут(-ы)");
    EXPECT_EQ(PlayTime::format(7380, 2), "<color=#9F9F9F>Загальний час у грі: </color>2 годин(-и) 3 хвилин(-и)");
    EXPECT_EQ(PlayTime::format(59, 7), "<color=#9F9F9F>Total time in game: </color>0 hour(s) 0 minute(s)");
    EXPECT_EQ(PlayTime::format(3599.9, 0), "<color=#9F9F9F>Total time in game: </color>0 hour(s) 59 minute(s)");
}

TEST(PlayTime, ThreeMinuteMark)
{
    EXPECT_FALSE(PlayTime::reachedThreeMinutes(0));
    EXPECT_FALSE(PlayTime::reachedThreeMinutes(179));
    EXPECT_FALSE(PlayTime::reachedThreeMinutes(179.99));
    EXPECT_TRUE(PlayTime::reachedThreeMinutes(180));
}

// winRateText takes wins and total, while ringPercent takes two parts and gives the share of the
// second: 7 and 1 make 1/8, or 12.50. With no matches the rate reads 100% but the ring reads 0, so
// the two can't share their zero case.
TEST(Statistics, WinRateAndRings)
{
    EXPECT_EQ(Statistics::winRateText(1, 8), "12.5%");
    EXPECT_EQ(Statistics::winRateText(2, 3), "66.67%");
    EXPECT_EQ(Statistics::winRateText(0, 0), "100%");
    EXPECT_EQ(Statistics::winRateText(3, 3), "100%");
    EXPECT_EQ(Statistics::winRateText(0, 4), "0%");

    EXPECT_EQ(Statistics::twoDecimals(Statistics::ringPercent(0, 0)), "0.00");
    EXPECT_EQ(Statistics::twoDecimals(Statistics::ringPercent(7, 1)), "12.50");
    EXPECT_EQ(Statistics::twoDecimals(Statistics::ringPercent(1, 2)), "66.67");
}

// Tap rates and prices are kept as floats; they show as the float they are,
// not as the double that float widens to (0.2f is 0.20000000298...).
TEST(Statistics, FloatsShowInTheirShortestForm)
{
    EXPECT_EQ(Statistics::shortNumber(0.2f), "0.2");
    EXPECT_EQ(Statistics::shortNumber(24.3f), "24.3");
    EXPECT_EQ(Statistics::shortNumber(0.5f), "0.5");
    EXPECT_EQ(Statistics::shortNumber(100.0f), "100");
}

// A count of 0 still gives a line. Unlike play time, an unknown language gives no text here, just
// as an unknown type does.
TEST(Statistics, LinesByTypeAndLanguage)
{
    EXPECT_EQ(Statistics::lineText("c", 0, 12), "Cases Opened:  <color=#2C92E4>12</color>");
    EXPECT_EQ(Statistics::lineText("b", 2, 3), "Відкрио боксів:  <color=#FFAC19>3</color>");
    EXPECT_EQ(Statistics::lineText("l", 1, 0), "Симуляций проиграно:  <color=#FFAC19>0</color>");
    EXPECT_EQ(Statistics::lineText("x", 0, 1), std::nullopt);
    EXPECT_EQ(Statistics::lineText("w", 3, 1), std::nullopt);
    EXPECT_EQ(Statistics::counterKey("w"), "matches_won");
}
