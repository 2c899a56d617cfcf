/*
 * Checks Clock's ticks, its increasing truetime values and its day text, with the time pinned so
 * that results don't depend on when or where the tests run. The pinned time and the zone offset
 * are static, so the fixture resets both after a test.
 */
#include "engine/services/Clock.h"

#include <gtest/gtest.h>

using engine::Clock;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Clock::pinUnixMillis(std::nullopt);
        Clock::setUtcOffsetMinutes(std::nullopt);
    }
};

TEST_F(ClockTest, TicksCountFromYearOne)
{
    Clock::pinUnixMillis(0);
    // A tick is 100 ns, ten million to the second, and this constant is the count from year 1 to
    // the Unix epoch.
    EXPECT_EQ(Clock::utcTicks(), 621'355'968'000'000'000);
    Clock::pinUnixMillis(1'767'571'200'000); // 2026-01-05T00:00:00Z
    EXPECT_EQ(Clock::utcTicks(), 1'767'571'200LL * 10'000'000 + 621'355'968'000'000'000);
}

TEST_F(ClockTest, TruetimeGrowsWithinOneTick)
{
    // With the time pinned, the growth must come from newTruetime itself.
    Clock::pinUnixMillis(1'767'571'200'000);
    int64_t a = Clock::newTruetime();
    int64_t b = Clock::newTruetime();
    int64_t c = Clock::newTruetime();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST_F(ClockTest, DayTextHasNoLeadingZerosAndFollowsTheZone)
{
    struct Case {
        int64_t millis;
        int offsetMinutes;
        const char* text;
    };
    const Case cases[] = {
        {1'767'571'200'000, 0, "2026/1/5"},
        {1'767'571'200'000, -60, "2026/1/4"},   // an hour west of UTC it is still the 4th
        {1'767'571'200'000 - 1, 60, "2026/1/5"}, // an hour east it is already the 5th
        {1'798'675'200'000, 0, "2026/12/31"},
    };
    for (const Case& c : cases) {
        Clock::pinUnixMillis(c.millis);
        Clock::setUtcOffsetMinutes(c.offsetMinutes);
        EXPECT_EQ(Clock::dayText(), c.text) << c.millis << " " << c.offsetMinutes;
    }
}
