/*
 * Checks how raw mouse and touch events become per-frame input state. Events only queue up between
 * frames, and a step turns them into phases, button edges and axis values, so every check follows
 * a step. The gyroscope is different: it is read straight from a replaceable source, with the
 * identity rotation as the answer when there is none or it is switched off.
 */
#include "engine/ui/UiTest.h"

#include "engine/input/GyroscopeSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using engine::Input;
using Phase = engine::Touch::Phase;

namespace {

class FixedGyroscope : public engine::GyroscopeSource {
public:
    // The arguments are w, x, y, z, so this is a half turn about x, easy to tell from the identity
    // (1, 0, 0, 0).
    glm::quat attitude() const override { return glm::quat(0.0f, 1.0f, 0.0f, 0.0f); }
};

} // namespace

using InputTest = UiTest;

// One press goes through Began, Stationary, Moved and Ended, one phase per step. The ended touch
// can still be read for one frame and is gone in the next.
TEST_F(InputTest, TheMouseActsAsTouchZeroWithPhasesPerFrame)
{
    Input::mouseMove({100, 100});
    Input::mouseDown(0, {100, 100});
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0));

    Input::mouseMove({130, 90});
    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (glm::vec2{30, -10}));
    // The axes are a tenth of the movement in this frame: 30 and -10 give 3 and -1. They fall back
    // to 0 in the next frame without movement.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);

    Input::mouseUp(0, {130, 90});
    step();
    EXPECT_EQ(Input::getTouch(0).phase, Phase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    step();
    EXPECT_EQ(Input::touchCount(), 0);

    // An unknown axis reads as 0, and asking for a touch that isn't there returns normally; the
    // two mistakes account for the two logged errors.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    Input::getTouch(3);
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 2u);
}

TEST_F(InputTest, TouchesReachTheInterfaceAsPointers)
{
    auto* canvas = makeCanvas("Canvas");
    int clicks = 0;
    makeImage("Button", canvas, {100, 100})->addComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });
    Input::touchDown(1, {270, 480});
    Input::touchDown(2, {10, 10});
    step();
    EXPECT_EQ(Input::touchCount(), 2);
    // The finger drifts from x 270 to 275 between press and release and still makes one click. The
    // second finger, down at the same time, adds none.
    Input::touchUp(1, {275, 480});
    Input::touchUp(2, {10, 10});
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TheDesktopHasNoGyroscopeUntilATestGivesOne)
{
    EXPECT_FALSE(Input::gyroscopeSupported());
    // Without a source, asking for the gyroscope has no visible effect: it still reports disabled
    // and the attitude stays the identity.
    Input::setGyroscopeEnabled(true);
    EXPECT_FALSE(Input::gyroscopeEnabled());
    EXPECT_EQ(Input::gyroscopeAttitude(), glm::quat(1, 0, 0, 0));

    FixedGyroscope gyroscope;
    Input::setGyroscopeSource(&gyroscope);
    EXPECT_TRUE(Input::gyroscopeSupported());
    EXPECT_EQ(Input::gyroscopeAttitude(), glm::quat(0, 1, 0, 0));
    Input::setGyroscopeEnabled(false);
    EXPECT_EQ(Input::gyroscopeAttitude(), glm::quat(1, 0, 0, 0));
    // The source is a local object and the input state holds a pointer to it, so it has to be
    // taken out before the test returns.
    Input::setGyroscopeSource(nullptr);
}
