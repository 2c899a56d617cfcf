/*
 * Plays short scenario texts on a real engine and checks the result: whether it passed, the
 * message of the failing step and, in places, the frames or steps run. Each test gets a fresh
 * GameRig, while several plays within one test share its engine and so its active scene. Messages
 * begin with the scenario's name and line, as in "t:2:", so the position of a step in the text
 * matters to the expected strings.
 */
#include "app/runner/Scenario.h"
#include "app/runner/ScenarioPlayer.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "support/GameRig.h"

#include <gtest/gtest.h>

#include <memory>

// Plays scenario snippets on the test scene test_core_basic.
class ScenarioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { rig_ = std::make_unique<GameRig>(); }
    void TearDown() override { rig_.reset(); }

    app::ScenarioPlayer::Result play(const std::string& text)
    {
        // A text that does not parse gives a failed Result with the parse error and 0 steps, so
        // the caller can go on checking without touching an empty optional.
        std::string error;
        std::optional<app::Scenario> scenario = app::Scenario::parse(text, "t", error);
        EXPECT_TRUE(scenario) << error;
        app::ScenarioPlayer player(rig_->engine(), 1.0f / 60.0f);
        return scenario ? player.play(*scenario) : app::ScenarioPlayer::Result{false, error, 0};
    }

    std::unique_ptr<GameRig> rig_;
};

TEST_F(ScenarioPlayerTest, SecondsStepWholeFrames)
{
    app::ScenarioPlayer::Result result = play("load test_core_basic\nseconds 1");
    ASSERT_TRUE(result.passed) << result.message;
    // One frame for the load and 60 for the second at 1/60 s each make 61. This relies on the rig
    // being new, as the count covers the engine's whole life.
    EXPECT_EQ(rig_->engine().frameCount(), 61);
    EXPECT_NEAR(rig_->engine().time(), 61.0 / 60.0, 1e-4);
}

TEST_F(ScenarioPlayerTest, FailuresNameTheLineAndWhatWasFound)
{
    // The click rows tell three causes apart: no such object, an object that takes no click, and
    // an inactive one. The expect-text row shows that an object without a text fails even when the
    // expected text is "".
    const std::pair<const char*, const char*> cases[] = {
        {"load no_such_scene", "t:1: there is no scene \"no_such_scene\""},
        {"click Canvas/Nothing", "t:2: no object \"Canvas/Nothing\""},
        {"click Canvas", "t:2: nothing to click on \"Canvas\""},
        {"click Canvas/Panel/Name", "t:2: cannot click \"Canvas/Panel/Name\": it is inactive"},
        {"type Canvas/Counter x", "t:2: nothing to type into on \"Canvas/Counter\""},
        {"expect-text Canvas \"\"", "t:2: no text on \"Canvas\""},
        {"expect-active Canvas/Panel true", "t:2: expected \"Canvas/Panel\" to be active"},
        {"expect-pref test_clicks 1", "t:2: expected the preference \"test_clicks\" to be \"1\", it is not set"},
        {"expect-log \"never written\"", "t:2: expected a log line containing \"never written\""},
        {"expect-scene Roulete", "t:2: expected the scene \"Roulete\", the active scene is \"test_core_basic\""},
    };
    for (const auto& [step, expected] : cases) {
        std::string text = std::string(step).starts_with("load") ? step : "load test_core_basic\n" + std::string(step);
        app::ScenarioPlayer::Result result = play(text);
        EXPECT_FALSE(result.passed) << step;
        EXPECT_EQ(result.message, expected);
    }
}

TEST_F(ScenarioPlayerTest, ExpectNoErrorNamesTheFirstErrorLogged)
{
    app::ScenarioPlayer::Result clean = play("load test_core_basic\nexpect-no-error");
    EXPECT_TRUE(clean.passed) << clean.message;

    std::string error;
    std::optional<app::Scenario> scenario =
        app::Scenario::parse("load test_core_basic\nexpect-no-error", "t", error);
    ASSERT_TRUE(scenario) << error;
    // The play helper makes its player and plays at once, so this test builds its own to log
    // messages in between. Errors logged after the player is made but before play must count, the
    // warning must be passed over, and the first of the two errors is the one named.
    app::ScenarioPlayer player(rig_->engine(), 1.0f / 60.0f);
    engine::Log::warning("only a warning");
    engine::Log::error("first fault");
    engine::Log::error("second fault");
    app::ScenarioPlayer::Result dirty = player.play(*scenario);
    EXPECT_FALSE(dirty.passed);
    EXPECT_NE(dirty.message.find("t:2: expected no error in the log, the first one is \""), std::string::npos)
        << dirty.message;
    EXPECT_NE(dirty.message.find("first fault"), std::string::npos) << dirty.message;
}

// wait-for runs frames until its expectation holds, bounded by real time.
TEST_F(ScenarioPlayerTest, WaitForRunsFramesUntilItsExpectationHoldsOrTimeIsUp)
{
    // 5 is only an upper limit in seconds; the expectation already holds after the load.
    app::ScenarioPlayer::Result held = play("load test_core_basic\nwait-for 5 expect-scene test_core_basic");
    ASSERT_TRUE(held.passed) << held.message;
    const long framesBefore = rig_->engine().frameCount();

    app::ScenarioPlayer::Result timedOut = play("wait-for 0.2 expect-scene Roulete");
    EXPECT_FALSE(timedOut.passed);
    EXPECT_EQ(timedOut.message,
              "t:1: expected the scene \"Roulete\", the active scene is \"test_core_basic\" (still so after 0.2 s)");
    EXPECT_GT(rig_->engine().frameCount(), framesBefore);
}

TEST_F(ScenarioPlayerTest, PreferencesCompareByTheirStoredType)
{
    app::ScenarioPlayer::Result result = play("load test_core_basic\n"
                                              "set-pref int coins 3\nset-pref float gold 0.1\nset-pref string name 7\n"
                                              "expect-pref coins 3\nexpect-pref gold 0.1\nexpect-pref name 7\n"
                                              "expect-pref coins 3.0");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "t:8: expected the int preference \"coins\" to be 3.0, it is 3");
    EXPECT_EQ(result.stepsRun, 8u);
}

// A scenario's click is a tap at the object's centre through the event
// system's raycast: what covers the object, or a graphic that takes no
// taps, keeps it from being clicked.
TEST_F(ScenarioPlayerTest, ClicksReachOnlyWhatATapAtTheCentreReaches)
{
    // `preference` is the key that a landed click sets to 1; it is empty for the object that has
    // none to check.
    struct Case {
        const char* path;
        const char* failure; // empty: the click lands
        const char* preference;
    };
    const Case cases[] = {
        {"Canvas/Open", "", "test_open"},
        {"Canvas/Labelled", "", "test_labelled"},
        {"Canvas/Covered", "t:2: cannot click \"Canvas/Covered\": a tap at its centre (140, 380) lands on \"Canvas/Cover\"",
         "test_covered"},
        {"Canvas/Unseen", "t:2: cannot click \"Canvas/Unseen\": nothing takes a tap at its centre (400, 380)",
         "test_unseen"},
        {"Canvas/Cover", "t:2: nothing to click on \"Canvas/Cover\"", ""},
    };
    for (const Case& c : cases) {
        // Clearing the preferences first means a 1 found afterwards comes from this click and not
        // from an earlier case.
        engine::Preferences::instance().deleteAll();
        app::ScenarioPlayer::Result result = play("load test_core_taps\nclick " + std::string(c.path));
        // An empty `failure` means success, for which the message must be empty as well.
        EXPECT_EQ(result.passed, std::string(c.failure).empty()) << c.path;
        EXPECT_EQ(result.message, c.failure);
        if (*c.preference) {
            // A refused click must also leave no trace: the preference then reads 0, so the
            // failure is not just a message after a click that went through.
            EXPECT_EQ(engine::Preferences::instance().getInt(c.preference), result.passed ? 1 : 0) << c.path;
        }
    }
}
