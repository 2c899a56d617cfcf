/*
 * Checks the shared usage counters, which go up by one in the online database. Each test body runs
 * twice, once on the local backing and once against a server, and must behave the same on both.
 * Counting works only after a TovrinController has started and filled its static database; before
 * that, calls are dropped. Writes finish later, so settle must come between a count and reading it
 * back.
 */
#include "OnlineScreensTest.h"

#include "progression/TovrinAnalytics.h"
#include "progression/TovrinController.h"

#include "handover/TovrinAnalytics.h"
#include "online/Database.h"

#include "engine/core/GameObject.h"

using online::Json;

namespace {

class CountersTest : public OnlineScreensTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        OnlineScreensTest::SetUp();
        // The first check expects counts to be dropped, so a database left by an earlier test must
        // not survive into this one.
        TovrinController::database.reset();
        if (GetParam())
            useServer();
    }
    void TearDown() override
    {
        TovrinController::database.reset();
        OnlineScreensTest::TearDown();
    }
    Json counter(const std::string& name)
    {
        online::Future read = online::Database::defaultInstance()->root().child("NewStats").child(name).get();
        // An EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(read.wait());
        return read.result().snapshot.value();
    }
    void settle()
    {
        // A write started now is queued behind nothing but earlier calls.
        online::Future barrier = online::Database::defaultInstance()->root().child("x").get();
        ASSERT_TRUE(barrier.wait());
    }
};

TEST_P(CountersTest, CountsGoUpByOneFromTheFirstStartedController)
{
    TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
    settle();
    EXPECT_TRUE(counter("OddsIncreased").is_null()) << "dropped before any controller started";

    element("online")->addComponent<TovrinController>();
    step(2);
    ASSERT_TRUE(TovrinController::database);
    handover::TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
    settle();
    EXPECT_EQ(counter("OddsIncreased"), Json(1)) << "the hook slot reaches the counter";
    // One count came through the hook slot and four come from here, so the total of 5 shows that
    // both names feed the same counter.
    for (int i = 0; i < 4; ++i)
        TovrinAnalytics::SaveStatistic("NewStats", "OddsIncreased");
    TovrinAnalytics::SaveStatistic("NewStats", "OddsDecreased");
    settle();
    EXPECT_EQ(counter("OddsIncreased"), Json(5));
    EXPECT_EQ(counter("OddsDecreased"), Json(1));

    // Text is stored on purpose where a number is expected, to show that counting does not
    // overwrite it.
    online::Future text = online::Database::defaultInstance()->root().child("NewStats").child("OddsDecreased").set(
        Json("several"));
    ASSERT_TRUE(text.wait());
    TovrinAnalytics::SaveStatistic("NewStats", "OddsDecreased");
    TovrinAnalytics::SaveStatistic("NewStats", "a/b");
    TovrinAnalytics::UpdateFile("Analytics", "Play Button");
    settle();
    EXPECT_EQ(counter("OddsDecreased"), Json("several")) << "a value that is no whole number is left alone";
    // Comparing the whole tree also catches stray writes elsewhere, which reading single counters
    // would miss.
    online::Future all = online::Database::defaultInstance()->root().get();
    ASSERT_TRUE(all.wait());
    EXPECT_EQ(all.result().snapshot.rawJson(), R"({"NewStats":{"OddsDecreased":"several","OddsIncreased":5}})")
        << "UpdateFile and a refused name write nothing";
}

// The names become part of the test names, so a failure shows which backing it happened on.
INSTANTIATE_TEST_SUITE_P(Backings, CountersTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rest" : "Local"; });

} // namespace
