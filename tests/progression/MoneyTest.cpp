/*
 * Checks how gold and coins are rounded, spent and refused when amounts are bad. The tests go
 * through Money and GoldTracker and then read the stored floats back from Preferences, both the
 * running balance and the total kept under the day's key. The fixture empties the preferences and
 * pins the clock, because the name of the day key comes from the current date.
 */
#include "engine/services/Clock.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "progression/GoldTracker.h"
#include "progression/Money.h"
#include "progression/UpgradePrices.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Clock;
using engine::Preferences;

namespace {

class MoneyRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::instance().close();
        Clock::setUtcOffsetMinutes(0);
        // The offset is fixed along with the time, since the local date decides the key. Month and
        // day are written without leading zeros, as in "gold2026/1/5".
        Clock::pinUnixMillis(1'767'600'000'000); // 2026-01-05
    }
    void TearDown() override
    {
        Preferences::instance().close();
        Clock::pinUnixMillis(std::nullopt);
        Clock::setUtcOffsetMinutes(std::nullopt);
    }
    static float value(const std::string& key) { return Preferences::instance().getFloat(key, 0.0f); }
};

} // namespace

// 0.1 has no exact binary form, so 10,000 plain additions would drift away from 1000. The exact
// comparison holds only if each step is rounded. Spending lowers the day total along with the
// balance.
TEST_F(MoneyRule, TenThousandTenthsMakeExactlyAThousandAndBuyTheUpgrade)
{
    for (int i = 0; i < 10'000; ++i)
        Money::earnGold(0.1);
    EXPECT_EQ(value("gold"), 1000.0f);
    EXPECT_EQ(value("gold2026/1/5"), 1000.0f) << "the day total is rounded the same way";

    ASSERT_TRUE(Money::spendGold(*UpgradePrices::nextPrice("c", 0)));
    EXPECT_EQ(value("gold"), 0.0f);
    EXPECT_EQ(value("gold2026/1/5"), 0.0f);
}

TEST_F(MoneyRule, PurchasesAllowForDriftButNotForShortGold)
{
    struct Case {
        float balance;
        double price;
        bool bought;
        float left;
    };
    // A shortfall of 0.004 still buys and one of 0.01 does not. Without the stop at zero, the
    // 249.996 case would store -0.004.
    const Case cases[] = {
        {250.0f, 250.0, true, 0.0f},       // equal buys
        {249.996f, 250.0, true, 0.0f},     // drift below the price, stored as 0
        {249.99f, 250.0, false, 249.99f},  // a cent short
        {0.0f, 0.0, true, 0.0f},
        {1000.5f, 750.0, true, 250.5f},
    };
    for (const Case& c : cases) {
        Preferences::instance().close();
        Preferences::instance().setFloat("gold", c.balance);
        EXPECT_EQ(Money::spendGold(c.price), c.bought) << c.balance << " for " << c.price;
        EXPECT_FLOAT_EQ(value("gold"), c.left) << c.balance << " for " << c.price;
        EXPECT_GE(value("gold"), 0.0f);
    }
}

// NaN compares false with everything, so a plain "balance below price" test would let it through,
// and once added it would spoil the balance for good. The missing keys show that nothing was
// written, not even a zero.
TEST_F(MoneyRule, NonFiniteAmountsChangeNothing)
{
    engine::LogCapture log;
    Preferences::instance().setFloat("gold", 5.0f);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double amount : bad) {
        EXPECT_EQ(Money::earnGold(amount), 0.0);
        EXPECT_EQ(Money::earnCoins(amount), 0.0);
        EXPECT_FALSE(Money::spendGold(amount));
        GoldTracker::SaveDailyRichedGold(float(amount));
    }
    EXPECT_EQ(value("gold"), 5.0f);
    EXPECT_FALSE(Preferences::instance().hasKey("coins"));
    EXPECT_FALSE(Preferences::instance().hasKey("gold2026/1/5"));
}

// 0.125 and 33.25 are exact in binary and so are true ties. Cents go away from zero on both signs,
// while tenths pick the even digit: 33.25 gives 33.2 but 33.35 gives 33.4.
TEST(MoneyRounding, CentsAwayFromZeroTenthsToEven)
{
    EXPECT_DOUBLE_EQ(Money::roundCents(0.125), 0.13);
    EXPECT_DOUBLE_EQ(Money::roundCents(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(Money::roundCents(33.333), 33.33);
    EXPECT_DOUBLE_EQ(Money::roundTenthsToEven(33.25), 33.2);
    EXPECT_DOUBLE_EQ(Money::roundTenthsToEven(33.35), 33.4);
    EXPECT_DOUBLE_EQ(Money::roundTenthsToEven(0.25), 0.2);
    EXPECT_DOUBLE_EQ(Money::roundTenthsToEven(86.5), 86.5);
}
