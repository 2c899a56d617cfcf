/*
 * Checks the daily gold and coin totals, which are kept in Preferences under a key made of the
 * currency and the local date. Each test pins the clock, calls GoldTracker and reads the totals
 * back by key. Clock and Preferences are shared by the whole process, so the fixture resets them
 * around every test.
 */
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "progression/GoldTracker.h"

#include <gtest/gtest.h>

using engine::Clock;
using engine::Preferences;

class DailyTotals : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::instance().close();
        // A fixed offset of two hours makes the local date the same on every machine, whatever its
        // time zone.
        Clock::setUtcOffsetMinutes(120);
    }
    void TearDown() override
    {
        Preferences::instance().close();
        Clock::pinUnixMillis(std::nullopt);
        Clock::setUtcOffsetMinutes(std::nullopt);
    }
    // A key that was never written reads as 0, just like a total that came back to zero.
    static float total(const std::string& key) { return Preferences::instance().getFloat(key, 0.0f); }
};

TEST(DayText, HasNoLeadingZeros)
{
    struct Case {
        Clock::LocalDate date;
        const char* text;
    };
    const Case cases[] = {{{2026, 1, 5}, "2026/1/5"}, {{2026, 11, 9}, "2026/11/9"}, {{2024, 3, 7}, "2024/3/7"},
                          {{2025, 12, 31}, "2025/12/31"}};
    for (const Case& c : cases)
        EXPECT_EQ(GoldTracker::FormatDate(c.date), c.text);
}

TEST_F(DailyTotals, AddAndTakeUnderTodaysKeys)
{
    Clock::pinUnixMillis(1'767'600'000'000); // 2026-01-05 08:00 UTC, 10:00 local
    GoldTracker::TakeAwayDailyRichedGold(500);
    EXPECT_FLOAT_EQ(total("gold2026/1/5"), -500.0f) << "nothing clamps a day that starts with a purchase";
    GoldTracker::SaveDailyRichedGold(120.5f);
    GoldTracker::SaveDailyRichedCoins(3);
    GoldTracker::SaveDailyRichedCoins(4);
    GoldTracker::TakeAwayDailyRichedCoins(4);
    // The purchase and the gain add up: -500 + 120.5 = -379.5. For coins, 3 + 4 - 4 leaves 3.
    EXPECT_FLOAT_EQ(total("gold2026/1/5"), -379.5f);
    EXPECT_FLOAT_EQ(total("coins2026/1/5"), 3.0f);
    EXPECT_FALSE(Preferences::instance().hasKey("gold")) << "the balances are the callers' business";
    EXPECT_FALSE(Preferences::instance().hasKey("coins"));
}

TEST_F(DailyTotals, LocalMidnightStartsANewKey)
{
    Clock::pinUnixMillis(1'767'650'340'000); // 2026-01-05 21:59 UTC, 23:59 local
    GoldTracker::SaveDailyRichedGold(10);
    Clock::advanceMillis(120'000);           // 00:01 local on the 6th, still the 5th in UTC
    GoldTracker::SaveDailyRichedGold(7);
    // Keys taken from the UTC date would put both amounts on the 5th, giving 17 there and nothing
    // on the 6th.
    EXPECT_FLOAT_EQ(total("gold2026/1/5"), 10.0f);
    EXPECT_FLOAT_EQ(total("gold2026/1/6"), 7.0f);
}
