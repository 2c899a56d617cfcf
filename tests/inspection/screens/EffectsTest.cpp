/*
 * Plays small scenes frame by frame to check four effects: a rolling counter, a charm knocked
 * loose by a collision, an image shifted by the gyroscope and a background tilted by a finger. The
 * tests set frame lengths, collisions or input by hand, then compare the components' state with
 * the expected value. Frame lengths matter throughout, because the effects depend on elapsed time
 * or on the number of frames.
 */
#include "inspection/screens/InspectionTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/input/GyroscopeSource.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "inspection/screens/CharmBounce.h"
#include "inspection/screens/GyroImageShift.h"
#include "inspection/screens/ReviewBackMovment.h"
#include "inspection/screens/StatTrackCounter.h"

namespace {
// Reports whatever attitude the test last wrote to value, starting from the identity rotation (w
// comes first).
class FixedGyroscope : public engine::GyroscopeSource {
public:
    glm::quat value{1, 0, 0, 0};
    glm::quat attitude() const override { return value; }
};
} // namespace

using EffectsTest = InspectionTest;

TEST_F(EffectsTest, CounterShowsSixDigitsAndAdvancesOnceAFrame)
{
    engine::GameObject* object = engine::GameObject::create("Counter");
    auto* text = object->addComponent<engine::TextMesh>();
    auto* counter = object->addComponent<StatTrackCounter>();
    // A frame of zero length starts the counter without letting time pass, so the first number is
    // still zero.
    step(1, 0.0f);
    EXPECT_EQ(text->text, "000000");
    step(1, 0.1f);  // ten intervals in one frame still count one
    EXPECT_EQ(text->text, "000001");
    // Each frame is longer than the 0.01 s interval but adds only one: 1 + 30 = 31.
    step(30, 1.0f / 30.0f);
    EXPECT_EQ(counter->currentNumber, 31);
    step(1, 0.005f);  // under one interval: no step
    EXPECT_EQ(counter->currentNumber, 31);
    // One more step from the largest six-digit number wraps to zero instead of showing a seventh
    // digit.
    counter->currentNumber = 999999;
    step(1, 0.02f);
    EXPECT_EQ(text->text, "000000");
}

TEST_F(EffectsTest, CharmSpinsFreeOnlyWhenATaggedObjectHitsIt)
{
    // With the physics step as long as the frame, each 0.02 s frame below runs one physics step.
    engine_->setFixedDeltaTime(0.02f);
    for (const char* tag : {"Untagged", "Bounceable"}) {
        // Clearing the log keeps a message from an earlier pass out of this pass's check.
        log_->clear();
        engine::GameObject* charm = engine::GameObject::create("Charm");
        // The charm stays inactive until its hinge, collider and bounce are all in place, so they
        // start together with their final settings.
        charm->setActive(false);
        auto* body = charm->addComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* hinge = charm->addComponent<engine::HingeJoint>();
        hinge->axis = {0, 1, 0};
        hinge->useLimits = true;
        charm->addComponent<engine::SphereCollider>()->radius = 0.2f;
        charm->addComponent<CharmBounce>();
        charm->setActive(true);
        // Neither object is moved, so the sphere of radius 0.2 overlaps the 0.5 box from the start
        // and no approach is needed.
        engine::GameObject* stop = engine::GameObject::create("Stop");
        stop->setTag(tag);
        stop->addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        const bool bounces = std::string(tag) == "Bounceable";

        step(1, 0.02f);  // the first fixed step: the touch begins
        EXPECT_EQ(log_->has(engine::LogLevel::Info, "BOUNCE TRIGGERED"), bounces) << tag;
        EXPECT_EQ(hinge->useLimits, !bounces) << tag;
        step(1, 0.02f);  // one physics step later: the spin
        EXPECT_NEAR(body->angularVelocity().y, bounces ? -5.0f : 0.0f, 0.01f) << tag;
        EXPECT_EQ(hinge->useLimits, !bounces) << tag;
        // Three frames make 0.06 s, just past the 0.05 s after which the limits return.
        step(3, 0.02f);  // 0.05 s later the limits are back
        EXPECT_TRUE(hinge->useLimits) << tag;
        engine::Object::destroy(charm);
        engine::Object::destroy(stop);
        step(1, 0.02f);
    }
}

TEST_F(EffectsTest, WithoutAGyroscopeTheImageStaysAndTheWarningComesOnce)
{
    engine::GameObject* image = engine::GameObject::create("Parallax");
    // The position is away from the origin so that a jump to zero would show.
    image->transform().setPosition({1, 2, 70});
    image->addComponent<GyroImageShift>();
    step(20);
    EXPECT_EQ(log_->lines(engine::LogLevel::Warning),
              std::vector<std::string>{"Gyroscope is not supported on this device!"});
    EXPECT_EQ(image->transform().position(), glm::vec3(1, 2, 70));
}

TEST_F(EffectsTest, AnInjectedGyroscopeShiftsTheImageWithinItsLimits)
{
    FixedGyroscope gyroscope;
    // The source is a pointer to a local object; the fixture's TearDown sets it back to null for
    // the tests that follow.
    engine::Input::setGyroscopeSource(&gyroscope);
    // The rows cover both sides of the limits. A 3 degree turn about y gives 0.3, while 10 degrees
    // stops at 0.5; about x, 10 degrees gives 0.5 and 30 stops at 1. The shift runs against the
    // sign of the turn.
    const struct {
        glm::vec3 turn;  // the attitude's turn from the rest pose
        glm::vec2 shift;
    } cases[] = {
        {{0, 10, 0}, {-0.5f, 0}},  {{0, 3, 0}, {-0.3f, 0}}, {{30, 0, 0}, {0, -1}},
        {{-10, 0, 0}, {0, 0.5f}},  {{0, 0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // The attitude returns to rest before the component starts, because the turn is measured
        // from the pose at its start.
        gyroscope.value = glm::quat(1, 0, 0, 0);
        engine::GameObject* image = engine::GameObject::create("Parallax");
        image->addComponent<GyroImageShift>();
        step(1, 0.02f);
        gyroscope.value = GyroImageShift::GyroToVesko(engine::Maths::fromEuler(c.turn));
        step(10, 0.03f);  // the smooth time: most of the way
        const glm::vec3 halfway = image->transform().position();
        // Another 3 s lets the smoothing settle to within the 0.001 tolerance.
        step(100, 0.03f);
        const glm::vec3 there = image->transform().position();
        EXPECT_NEAR(there.x, c.shift.x, 1e-3f) << c.turn.x << "," << c.turn.y;
        EXPECT_NEAR(there.y, c.shift.y, 1e-3f) << c.turn.x << "," << c.turn.y;
        // The zero row is left out, since a length of 0 can't be greater than 0.
        if (c.shift != glm::vec2(0.0f)) {
            EXPECT_GT(glm::length(glm::vec2(halfway)), 0.5f * glm::length(c.shift)) << "glides in about 0.3 s";
        }
        // The reset acts at once: no frame runs before the position is compared.
        image->getComponent<GyroImageShift>()->ResetPosition();
        EXPECT_EQ(image->transform().position(), glm::vec3(0.0f));
        engine::Object::destroy(image);
        step(1, 0.02f);
    }
}

TEST_F(EffectsTest, BackgroundTiltsWithTheFingerWithinLimitsAndSpringsBack)
{
    engine::GameObject* background = engine::GameObject::create("Background");
    auto* tilt = background->addComponent<ReviewBackMovment>();
    engine::Input::touchDown(0, {100, 100});
    step();
    // A drag of 5000 pixels on both axes goes far past the limits, so the angles stop at exactly
    // 30 and -30.
    engine::Input::touchMove(0, {5100, 5100});
    step();
    EXPECT_FLOAT_EQ(tilt->xRotation, 30.0f);
    EXPECT_FLOAT_EQ(tilt->yRotation, -30.0f);
    const glm::quat held = background->transform().rotation();
    EXPECT_LT(engine::Maths::angle(held, engine::Maths::fromEuler({30, -30, 0})), 0.01f);
    step(5);  // a resting finger holds the tilt
    EXPECT_LT(engine::Maths::angle(background->transform().rotation(), held), 0.01f);
    engine::Input::touchUp(0, {5100, 5100});
    // The return takes time: two frames after the release it is still under way, and 40 frames
    // later it has ended.
    step(2);
    EXPECT_TRUE(tilt->isRotating);
    step(40);
    EXPECT_FALSE(tilt->isRotating);
    EXPECT_EQ(tilt->xRotation, 0.0f);
    EXPECT_EQ(tilt->yRotation, 0.0f);
    // The angle fields end at exactly zero, but the transform itself only has to be within one
    // degree of rest.
    EXPECT_LT(engine::Maths::angle(background->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f);
}
