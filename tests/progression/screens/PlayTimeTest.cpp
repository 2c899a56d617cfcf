/*
 * Checks how play time moves from a tracker's running session count into the stored
 * "TotalGameTime", in seconds. Frames add to the session; showing the formatted time or quitting
 * the engine moves it into the total. The last test covers the separate per-day gold and coin
 * totals, reached through static handover calls.
 */
#include "support/ScreensTest.h"

#include "progression/screens/GameTimeTracker.h"
#include "progression/screens/ProgressionScreens.h"

#include "handover/GoldTracker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"

using engine::Preferences;

namespace {

class PlayTimeTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
    }
    GameTimeTracker* tracker(const std::string& name = "play_time")
    {
        return element(name)->addComponent<GameTimeTracker>();
    }
    // The default of -1 tells a total that was never stored from a stored zero.
    static float stored() { return Preferences::instance().getFloat("TotalGameTime", -1.0f); }
};

} // namespace

TEST_F(PlayTimeTest, UnsavedTimeDoesNotCountUntilTheTimeIsShown)
{
    Preferences::instance().setFloat("TotalGameTime", 170.0f);
    tracker();
    // 100 frames of 0.1 s bring 170 s to the three-minute mark, but the check reads the stored 170
    // s.
    step(100, 0.1f); // ten seconds of play
    EXPECT_FALSE(GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame())
        << "the run's time counts only once saved";
    EXPECT_FLOAT_EQ(stored(), 170.0f);

    Preferences::instance().setInt("language", 0);
    // Formatting saves first: 170 + 10 = 180 s, shown as 0 hours 3 minutes.
    EXPECT_EQ(GameTimeTracker::GetTotalTimeFormatted(),
              "<color=#9F9F9F>Total time in game: </color>0 hour(s) 3 minute(s)");
    EXPECT_NEAR(stored(), 180.0f, 0.01f);
    EXPECT_TRUE(GameTimeTracker::checkIfUserSpendMoreThanThreeMinutesInGame());
    EXPECT_FLOAT_EQ(GameTimeTracker::instance->sessionTime, 0.0f) << "counting starts again after a save";
}

TEST_F(PlayTimeTest, TheQuitNoticeSavesTheRunAndASecondTrackerRemovesItself)
{
    Preferences::instance().setFloat("TotalGameTime", 7000.0f);
    GameTimeTracker* first = tracker("first");
    // Kept as a handle, not a pointer, since the object is gone after the first frames; the handle
    // then tests false.
    engine::ObjectHandle second = tracker("second")->gameObject().handle();
    step(2);
    EXPECT_EQ(GameTimeTracker::instance.get(), first);
    EXPECT_FALSE(second) << "a later copy destroys its own object";
    step(48);

    float atQuit = -1.0f;
    // Reads the total while the quit notice is being sent, so a save made later in the shutdown
    // would not count. 2 + 48 frames of 0.1 s add 5 s to 7000.
    engine_->quitting().addListener([&atQuit] { atQuit = stored(); });
    engine_.reset();
    EXPECT_NEAR(atQuit, 7005.0f, 0.01f) << "fifty frames of 0.1 s, saved once";
}

TEST_F(PlayTimeTest, WithoutATrackerTheStoredTotalIsShown)
{
    // 7380 s is 2 × 3600 + 3 × 60, and language 2 selects the Ukrainian text.
    Preferences::instance().setFloat("TotalGameTime", 7380.0f);
    Preferences::instance().setInt("language", 2);
    EXPECT_EQ(GameTimeTracker::GetTotalTimeFormatted(),
              "<color=#9F9F9F>Загальний час у грі: </color>2 годин(-и) 3 хвилин(-и)");
}

TEST_F(PlayTimeTest, TheDayTotalSlotsReachTheTracker)
{
    handover::GoldTracker::SaveDailyRichedGold(12.5f);
    handover::GoldTracker::TakeAwayDailyRichedGold(2.25f);
    handover::GoldTracker::TakeAwayDailyRichedCoins(3.0f);
    std::string day = engine::Clock::dayText();
    // 12.5 - 2.25 leaves 10.25. The coins start from nothing and go to -3, so a day total may fall
    // below zero.
    EXPECT_FLOAT_EQ(Preferences::instance().getFloat("gold" + day, 0.0f), 10.25f);
    EXPECT_FLOAT_EQ(Preferences::instance().getFloat("coins" + day, 0.0f), -3.0f);
}
