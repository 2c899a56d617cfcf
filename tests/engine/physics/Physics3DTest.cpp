/*
 * Checks the hinge, drag, spring and collision rules of the 3D physics. Each step here runs one
 * fixed step of 0.02 s, so 50 steps make a second. The pendulum helper builds a body that hangs
 * from a hinge, and its angle is measured in degrees relative to the parent, while spin is given
 * in radians per second. Gravity is switched off where a test needs drag, lag or contact on its
 * own.
 */
#include "engine/ui/UiTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::GameObject;

namespace {

// Writes "<own name> hit <other name> <phase>".
class CollisionLog : public engine::Component {
public:
    // Shared by all instances, so the order of entries across objects can be checked. It outlives
    // a test, which is why SetUp clears it.
    static inline std::vector<std::string> journal;

protected:
    void onCollisionEnter(const engine::ObjectHandle& other) override
    {
        // The other object may be gone by the time of the call, so an empty handle is written as
        // "-".
        journal.push_back(gameObject().name() + " hit " + (other ? other->name() : "-") + " " +
                          engine::Engine::current().phase());
    }
};

} // namespace

class Physics3DTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        auto& registry = engine::ComponentRegistry::instance();
        // The component types and the physics must be in place before a test adds colliders or
        // bodies, and the engine they are installed on exists only after the base SetUp.
        engine::Physics3D::registerComponents(registry);
        registry.add<CollisionLog>("CollisionLog");
        engine::Physics3D::install(*engine_);
        CollisionLog::journal.clear();
    }

    // A pendulum: a hinge about z at the origin with a bead one unit below.
    GameObject* pendulum(GameObject* parent, bool limits, float spin, bool gravity = true)
    {
        GameObject* object = GameObject::create("charm", parent);
        // Kept inactive while the parts are added and configured, so that the hinge becomes active
        // with its axis, limits and collider already set.
        object->setActive(false);
        auto* body = object->addComponent<engine::Rigidbody>();
        body->useGravity = gravity;
        body->angularDrag = 0.0f;
        auto* hinge = object->addComponent<engine::HingeJoint>();
        hinge->axis = {0, 0, 1};
        hinge->useLimits = limits;
        hinge->minAngle = -30;
        hinge->maxAngle = 30;
        object->addComponent<engine::SphereCollider>()->center = {0, -1, 0};
        object->setActive(true);
        body->setAngularVelocity({0, 0, spin});
        return object;
    }

    static float angleOf(GameObject* object) { return object->getComponent<engine::HingeJoint>()->angle(); }
};

// Two pendulums get the same push, and only one has limits. The free one must pass 45 degrees on
// both sides within three seconds, while the other is held between -30 and 30 on every step.
TEST_F(Physics3DTest, HingeSwingsUnderGravityAndStopsAtItsLimits)
{
    GameObject* free = pendulum(nullptr, false, 3.0f);
    GameObject* limited = pendulum(nullptr, true, 3.0f);
    float highest = 0.0f;
    float lowest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        step();
        highest = std::max(highest, angleOf(free));
        lowest = std::min(lowest, angleOf(free));
        EXPECT_LE(angleOf(limited), 30.0f);
        EXPECT_GE(angleOf(limited), -30.0f);
    }
    // Swung past the limit the other one stopped at, then back through the rest pose.
    EXPECT_GT(highest, 45.0f);
    EXPECT_LT(lowest, -45.0f);
    // The object turned with the angle, about the hinge only.
    const glm::vec3 bead = free->transform().rotation() * glm::vec3(0, -1, 0);
    // The hinge turns about z, so the bead must stay in the xy plane. Its angle is counted from
    // straight down: at 30 degrees it is at (0.5, -0.866), and atan2(0.5, 0.866) gives 30 again.
    EXPECT_NEAR(bead.z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::atan2(bead.x, -bead.y), glm::radians(angleOf(free)), 1e-4f);
}

TEST_F(Physics3DTest, DragSlowsTheHingeAndAFreeBodyKeepsTurning)
{
    GameObject* damped = pendulum(nullptr, false, 2.0f, false);
    // A drag of 5 over 0.02 s leaves 0.9 of the speed after each step, so 50 steps bring 2 rad/s
    // down to about 0.01.
    damped->getComponent<engine::Rigidbody>()->angularDrag = 5.0f;
    GameObject* spinning = GameObject::create("spinner");
    auto* body = spinning->addComponent<engine::Rigidbody>();
    body->angularDrag = 0.0f;
    // A quarter turn per second about y, without a hinge or drag, has to end at 90 degrees after
    // the one second.
    body->setAngularVelocity({0, glm::half_pi<float>(), 0});
    step(50);  // one second of fixed steps
    // Each step keeps 1 - drag * step of the speed.
    EXPECT_NEAR(damped->getComponent<engine::Rigidbody>()->angularVelocity().z, 2.0f * std::pow(0.9f, 50.0f), 1e-4f);
    EXPECT_NEAR(engine::Maths::toEuler(spinning->transform().rotation()).y, 90.0f, 0.5f);
}

// A hinge about the vertical: gravity cannot turn it back, the spring does.
TEST_F(Physics3DTest, ASpringBringsTheHingeBackToItsTargetAndTheDamperSettlesIt)
{
    GameObject* weapon = GameObject::create("weapon");
    GameObject* charm = pendulum(weapon, true, 0.0f);
    auto* hinge = charm->getComponent<engine::HingeJoint>();
    // The bead lies on this axis, straight below the hinge, so gravity has no lever to turn it and
    // any return must come from the spring.
    hinge->axis = {0, 1, 0};
    GameObject* loose = pendulum(weapon, true, 0.0f);
    loose->getComponent<engine::HingeJoint>()->axis = {0, 1, 0};
    step();
    hinge->useSpring = true;
    hinge->spring = 40.0f;
    hinge->damper = 4.0f;
    hinge->targetPosition = 5.0f;
    // The weapon turns by 20 degrees while the bodies keep their direction, so both hinges read
    // -20, still inside the limits of 30.
    weapon->transform().setLocalRotation(engine::Maths::fromEuler({0, 20, 0}));
    step();
    ASSERT_NEAR(angleOf(charm), -20.0f, 0.5f) << "left behind by the weapon's turn first";
    ASSERT_NEAR(angleOf(loose), -20.0f, 1e-3f);
    // Starts below the lower limit of -30, so the first reading already replaces it.
    float highest = -90.0f;
    for (int i = 0; i < 150; ++i) {
        step();
        highest = std::max(highest, angleOf(charm));
    }
    EXPECT_GT(highest, 5.0f) << "swung past the target on the way back";
    EXPECT_NEAR(angleOf(charm), 5.0f, 0.1f) << "at rest at the target after three seconds";
    EXPECT_NEAR(angleOf(loose), -20.0f, 1e-3f) << "without a spring it stays where the turn left it";
}

TEST_F(Physics3DTest, TheBodyLagsBehindItsParentsTurn)
{
    GameObject* weapon = GameObject::create("weapon");
    GameObject* charm = pendulum(weapon, true, 0.0f, false);
    // Steps once with the weapon unturned, so that the turn below happens between two steps and
    // isn't part of the starting pose.
    step();
    weapon->transform().setLocalRotation(engine::Maths::fromEuler({0, 0, 10}));
    step();
    EXPECT_NEAR(angleOf(charm), -10.0f, 1e-3f);
    // The weapon turns another 80 degrees, which would put the hinge at -90; the limit stops it at
    // -30 and the body is dragged along from there.
    weapon->transform().setLocalRotation(engine::Maths::fromEuler({0, 0, 90}));
    step();
    EXPECT_FLOAT_EQ(angleOf(charm), -30.0f);  // held at the limit
}

TEST_F(Physics3DTest, CollisionBeginsOncePerTouchAtTheFixedStep)
{
    GameObject* charm = pendulum(nullptr, false, 0.0f, false);
    charm->getComponent<engine::SphereCollider>()->radius = 0.2f;
    charm->addComponent<CollisionLog>();
    GameObject* stop = GameObject::create("stop");
    stop->setTag("Bounceable");
    // This point lies on the bead's circle of radius 1, about 37 degrees from straight down. At
    // rest the bead is some 0.51 from the box, well beyond its radius of 0.2, so the first three
    // steps report nothing.
    stop->transform().setPosition({0.6f, -0.8f, 0});
    stop->addComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    stop->addComponent<CollisionLog>();
    // Two static colliders never collide, however they overlap.
    GameObject* wall = GameObject::create("wall");
    wall->transform().setPosition({0.6f, -0.8f, 0});
    wall->addComponent<engine::SphereCollider>()->radius = 0.1f;
    wall->addComponent<CollisionLog>();

    step(3);
    EXPECT_TRUE(CollisionLog::journal.empty());
    // Swing the bead into the stop and hold it there.
    charm->getComponent<engine::Rigidbody>()->setAngularVelocity({0, 0, 20});
    // The limit stops the swing at 30 degrees with the bead at (0.5, -0.866), touching both the
    // box and the sphere. Without it, 20 rad/s would carry the bead past them.
    charm->getComponent<engine::HingeJoint>()->useLimits = true;
    step(10);
    // Ten steps of contact give one entry per side for each pair, the moving body's first. Stop
    // and wall overlap the whole time but have no body, so no entry joins them.
    EXPECT_EQ(CollisionLog::journal,
              (std::vector<std::string>{"charm hit stop fixedStep", "stop hit charm fixedStep", "charm hit wall fixedStep",
                                        "wall hit charm fixedStep"}));
}
