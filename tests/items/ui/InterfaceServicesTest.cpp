/*
 * Exercises small interface helpers: colour tags, frame rate rounding, the shared sound object and
 * the error popup. The pure functions are checked directly, while the components are put on game
 * objects and driven by step(), which advances the engine by 0.1 s a frame. Sound, preferences and
 * error text pass through static or singleton state, so the order of writes and steps within a
 * test matters.
 */
#include "support/ScreensTest.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecorderAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/StringExtensions.h"
#include "items/ui/SystemSounds.h"
#include "items/ui/TargetFrameRate.h"

TEST(StringExtensionsTest, WrapsTextInAnUpperCaseRgbaTag)
{
    // The bytes go out as two upper-case hex digits each: 58 is 3A, 98 is 62, 183 is B7 and 255 is
    // FF.
    EXPECT_EQ(StringExtensions::AddColor("Rare", StringExtensions::fromBytes(58, 98, 183, 255)),
              "<color=#3A62B7FF>Rare</color>");
    // Channels outside [0, 1] are clamped before scaling.
    EXPECT_EQ(StringExtensions::ColorHexFromVeskoColor({-0.5f, 2.0f, 0.5f, 0.0f}), "#00FF8000");
}

TEST(TargetFrameRateTest, RoundsTheRefreshRateHalvesToEven)
{
    struct Case {
        long numerator, denominator;
        int expected;
    };
    // 60000/1001 is 59.94 and gives 60. The two halves show the tie rule: 60.5 goes down to 60,
    // 61.5 goes up to 62. A zero denominator yields 0 instead of dividing.
    for (const Case& c : {Case{60000, 1001, 60}, Case{120, 1, 120}, Case{121, 2, 60}, Case{123, 2, 62}, Case{1, 0, 0}})
        EXPECT_EQ(TargetFrameRate::frameRateFor(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
}

using InterfaceServicesTest = ScreensTest;

TEST_F(InterfaceServicesTest, SecondSystemSoundsDestroysItselfAndTheFirstStaysShared)
{
    engine::GameObject* first = engine::GameObject::create("Sounds");
    first->addComponent<engine::AudioSource>();
    first->addComponent<SystemSounds>();
    engine::GameObject* second = engine::GameObject::create("Sounds again");
    second->addComponent<SystemSounds>();
    // Taken before the step, because the raw pointer may not be used once the object is destroyed,
    // while the handle can still be asked whether it is empty.
    const engine::ObjectHandle secondHandle = second->handle();
    step();
    EXPECT_EQ(SystemSounds::sound.get(), first);
    EXPECT_TRUE(secondHandle.empty()) << "the copy destroyed its own object";

    SystemSounds::play("menuClick");
    engine::Preferences::instance().setInt("sound", 1);
    // With "sound" at 1 this call must add nothing, so the played list keeps the single entry from
    // the first call.
    SystemSounds::play("menuClick");
    EXPECT_EQ(audio_->played().size(), 1u) << "the click sounds only while \"sound\" is 0";
}

TEST_F(InterfaceServicesTest, TargetFrameRateFollowsTheDisplayWhenTheSceneStarts)
{
    engine::GameObject::create("Rate")->addComponent<TargetFrameRate>();
    step();
    EXPECT_EQ(engine::Application::targetFrameRate(), engine::Application::refreshRate());
}

TEST_F(InterfaceServicesTest, ErrorPopupShowsOnceRestartsAndHidesAfterTheFirstWrite)
{
    engine::GameObject* holder = engine::GameObject::create("Error");
    auto* animator = holder->addComponent<engine::Animator>();
    // The state neither loops nor leads to another one, so a second entry in the history means it
    // was played again.
    animator->addState("ErrorAnim", {.length = 0.5f, .loop = false, .next = "", .offset = {}});
    engine::GameObject* popup = engine::GameObject::create("Popup", holder);
    popup->setActive(false);
    auto* check = holder->addComponent<ErrorCheck>();
    check->container = popup->handle();
    step();

    // The text works as a one-shot message: the next step shows the popup and empties the string,
    // so writing "1" again counts as a new error.
    ErrorCheck::errorText = "1";
    step();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(ErrorCheck::errorText, "");
    EXPECT_EQ(animator->currentState(), "ErrorAnim");
    EXPECT_EQ(animator->history().size(), 1u);

    step(5); // 0.5 s later, a second write within the 1.2 s
    ErrorCheck::errorText = "1";
    step();
    EXPECT_EQ(animator->history(), (std::vector<std::string>{"ErrorAnim", "ErrorAnim"})) << "the animation restarts";
    EXPECT_TRUE(popup->activeSelf());

    step(5); // 1.1 s after the first write
    EXPECT_TRUE(popup->activeSelf());
    // The second write came at 0.6 s, so a hide timed from it would be due at 1.8 s. Being hidden
    // at 1.3 s shows that the second write did not postpone the first hide.
    step(2); // 1.3 s after the first write
    EXPECT_FALSE(popup->activeSelf()) << "the first hide still fires 1.2 s after the first write";
}
