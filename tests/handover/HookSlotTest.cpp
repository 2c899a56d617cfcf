/*
 * Checks that a hook slot can be called whether or not something fills it: a filled slot passes
 * its arguments on, and an empty one logs a warning for the call.
 */
#include "engine/services/LogCapture.h"
#include "handover/HookSlot.h"
#include "handover/TovrinAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HookSlot, AnUnfilledSlotWarnsWithItsNameAndDoesNothing)
{
    engine::LogCapture log;
    handover::HookSlot<int> slot("Owner::call");
    EXPECT_FALSE(slot.filled());
    slot(3);
    // ASSERT stops the test here if there is no warning, because the next line indexes the first
    // one.
    ASSERT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.lines(engine::LogLevel::Warning)[0].find("Owner::call"), std::string::npos);
}

TEST(HookSlot, AFilledSlotForwardsEveryCallUntilCleared)
{
    engine::LogCapture log;
    std::vector<std::string> calls;
    handover::TovrinAnalytics::SaveStatistic.fill(
        [&](std::string folder, std::string file) { calls.push_back(folder + "/" + file); });
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsDecreased");
    // The slot is static and its lambda refers to the local vector, so it must not stay filled
    // after this test.
    handover::TovrinAnalytics::SaveStatistic.clear();
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
    EXPECT_EQ(calls, (std::vector<std::string>{"NewStats/OddsIncreased", "NewStats/OddsDecreased"}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "only the call after clear() warns";
}
