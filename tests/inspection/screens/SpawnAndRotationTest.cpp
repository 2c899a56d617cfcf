/*
 * Checks where the spawner places a model and its StatTrack module, and how the rotation
 * controller turns the result. Spawn3Dmodel picks a template by name and hangs the model under
 * "PivotContainer", which the rotation controller then turns. An intro runs first, and after it
 * touches add to currentRotation, whose z is held between minZRotation and maxZRotation. Tests
 * about placement read the pivot before the intro moves it or after it ends, and drag tests step
 * past the intro first.
 */
#include "inspection/screens/InspectionTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"
#include "inspection/screens/Spawn3Dmodel.h"
#include "inspection/screens/WeaponRotationController.h"

namespace {
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Compares the angle between the two turns rather than their components, so different numbers for
// the same orientation do not matter.
void expectSameTurn(const glm::quat& actual, const glm::quat& expected, const std::string& what)
{
    EXPECT_LT(engine::Maths::angle(actual, expected), 0.01f) << what;
}
} // namespace

class SpawnTest : public InspectionTest {
protected:
    // One touch moved by (dx, dy) in a single frame, then lifted.
    void drag(float dx, float dy)
    {
        const glm::vec2 from{270, 480};
        engine::Input::touchDown(0, from);
        step();
        // The finger is still down when drag() returns. Callers read the rotation at that point
        // and then call lift(), because levelling and inertia begin with the release.
        engine::Input::touchMove(0, from + glm::vec2(dx, dy));
        step();
    }
    void lift()
    {
        engine::Input::touchUp(0, {270, 480});
        step();
    }
};

TEST_F(SpawnTest, ModelNamesFollowTheWeaponKeyAndTheGlovesCollection)
{
    // Gloves are chosen by collection, and two collections may share a model. Other keys lose
    // spaces and hyphens, as "tec-9" becomes "tec9", while "desert eagle" has a name of its own.
    // The match is case-sensitive: "Gloves" passes through unchanged.
    const struct {
        const char* gunKey;
        const char* collection;
        const char* model;
    } cases[] = {
        {"gloves", "chameleon", "glovesfireborn"}, {"gloves", "ny2022", "glovesrevival"},
        {"gloves", "reforged", "glovesrevival"},   {"gloves", "prey", "glovesprojectpandora"},
        {"gloves", "subject x", "glovessubjectx"}, {"gloves", "empire", "glovesempire"},
        {"gloves", "night shade", "glovesnightshade"}, {"desert eagle", "origin", "deagle"},
        {"tec-9", "", "tec9"}, {"fn fal", "", "fnfal"}, {"akimbo uzi", "", "akimbouzi"},
        {"dual daggers", "", "dualdaggers"}, {"Gloves", "prey", "Gloves"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spawn3Dmodel::modelName(c.gunKey, c.collection), c.model) << c.gunKey << " / " << c.collection;
}

TEST_F(SpawnTest, PivotSitsOnTheBoundsCentreScaledByTheScreensAspect)
{
    bootAssets();
    // k is the screen's aspect divided by that of 2400 x 1100: 1.7778 / 2.1818 = 0.81481 for 1920
    // x 1080. The pivot's scale there is 22.5 * 0.81481, about 18.33.
    const struct {
        int width, height;
        float k;
    } screens[] = {{2400, 1100, 1.0f}, {1920, 1080, 0.81481f}};
    for (const auto& screen : screens) {
        engine::Application::setScreenSize(screen.width, screen.height);
        // Placed as the spawn leaves it, before a rotation turns it.
        spawn(weapon("akr", "Worm"), "", false);
        engine::GameObject* placed = pivot();
        ASSERT_TRUE(placed);
        const std::string what = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        expectVec(placed->transform().localScale(), glm::vec3(22.5f * screen.k), 1e-3f, what);
        expectVec(placed->transform().position(), {0, -1, 27}, 1e-4f, what);
        // The model keeps its shape around the pivot: its bounds' centre is the pivot.
        expectVec(Spawn3Dmodel::GetBounds(*spawner().spawnedModel).center, {0, -1, 27}, 1e-3f, what);
        engine::Object::destroy(spawnerObject_);
        step();
        // A second spawn, this time with the rotation running, checks that the intro ends on the
        // turn the placement chose.
        spawn(weapon("akr", "Worm"));
        placed = pivot();
        EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Pivot для моделі 'akr' встановлено на центр."));
        EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Модель 'akr' успішно створена."));
        // After the one-second intro the pivot shows its placed turn.
        step(11);
        expectSameTurn(placed->transform().rotation(), engine::Maths::fromEuler({0, 90, 0}), what);
        engine::Object::destroy(spawnerObject_);
        step();
    }
    // A minimised window keeps the last real size.
    EXPECT_NEAR(Spawn3Dmodel::screenScale(1920, 0), 0.81481f, 1e-4f);
    // A zero width or height cannot give an aspect, so the scale of the last real screen is
    // returned. That makes 1920 x 1080 necessarily the last entry in the table above.
    EXPECT_NEAR(Spawn3Dmodel::screenScale(0, 0), 0.81481f, 1e-4f);
}

TEST_F(SpawnTest, AModelDeeperThanWideAfterPlacementTurnsAboutItsVerticalAxis)
{
    bootAssets();
    // This test makes its own object with only Spawn3Dmodel on it, so no rotation controller turns
    // the pivot before it is read.
    spawnerObject_ = nullptr;
    const struct {
        const char* gunKey;
        const char* collection;
        glm::vec3 euler;
        bool turned;
    } cases[] = {
        {"akr", "", {0, 90, 0}, false},
        {"gloves", "empire", {180, 35, 0}, true},
    };
    for (const auto& c : cases) {
        handover::Review::weaponItem = weapon(c.gunKey, "Worm");
        // Written after weapon() has filled the item, because the gloves' model depends on the
        // collection.
        handover::Review::weaponItem->collection = c.collection;
        engine::GameObject* object = engine::GameObject::create("Spawner");
        auto* model = object->addComponent<Spawn3Dmodel>();
        step();
        engine::GameObject* placed = object->find("PivotContainer");
        ASSERT_TRUE(placed) << c.gunKey;
        glm::quat expected = engine::Maths::fromEuler(c.euler);
        // Multiplying on the right makes the half turn about the pivot's own vertical axis, after
        // the listed Euler turn; on the left it would be about the parent's axis.
        if (c.turned)
            expected = expected * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        expectSameTurn(placed->transform().localRotation(), expected, c.gunKey);
        const Spawn3Dmodel::Bounds bounds = Spawn3Dmodel::GetBounds(*model->spawnedModel);
        EXPECT_GT(bounds.extents.x, 0.0f);
        engine::Object::destroy(object);
        step();
    }
}

TEST_F(SpawnTest, StatTrackModuleTakesItsListedPlaceOrAnInvisibleOne)
{
    bootAssets();
    // The akr has a listed place. The molotov has none, and its module is still created but with
    // scale 0, so nothing of it can be seen.
    const struct {
        const char* gunKey;
        glm::vec3 position;
        float scale;
        glm::vec3 euler;
    } cases[] = {
        {"akr", {-0.89f, 2.02f, 9.89f}, 100.0f, {-90, 90, 0}},
        {"molotov", {0, 0, -27}, 0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        spawn(weapon(c.gunKey, "Worm", "r", -1, true));
        engine::GameObject* model = spawner().spawnedModel.get();
        ASSERT_TRUE(model) << c.gunKey;
        // The painting tests recognise the module by this same object name, so a rename has to
        // reach both places.
        engine::GameObject* module = model->find("Statrack(Clone)");
        ASSERT_TRUE(module) << c.gunKey;
        expectVec(module->transform().localPosition(), c.position, 1e-4f, c.gunKey);
        expectVec(module->transform().localScale(), glm::vec3(c.scale), 1e-5f, c.gunKey);
        expectSameTurn(module->transform().localRotation(), engine::Maths::fromEuler(c.euler), c.gunKey);
        engine::Object::destroy(spawnerObject_);
        step();
    }
}

TEST_F(SpawnTest, AMissingTemplateOrAStickerSpawnsNothingAndLeavesTheRotationIdle)
{
    spawn(weapon("zz top", "Worm"));
    // The message shows the template name after modelName() has dropped the space, not the key "zz
    // top".
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "Не вдалося знайти модель 'zztop' у папці Resources/3dModels."));
    EXPECT_FALSE(pivot());
    EXPECT_FALSE(rotation().targetObject);
    EXPECT_EQ(compositor_->calls, 0);
    // A repaint request without a model is cleared and does nothing.
    handover::Spawn3Dmodel::stickerWereApplied = true;
    step(3);
    EXPECT_FALSE(handover::Spawn3Dmodel::stickerWereApplied);
    EXPECT_EQ(compositor_->calls, 0);
    engine::Object::destroy(spawnerObject_);
    step();

    spawn(weapon("sticker", "Bright Dot"));
    EXPECT_EQ(spawnerObject_->childCount(), 0u);
    // A sticker ends the spawn before the placement tables are filled, so both stay empty.
    EXPECT_TRUE(spawner().guns3dparamsdict.empty());
    EXPECT_TRUE(spawner().stParams.empty());
}

TEST_F(SpawnTest, DragsTurnAndTiltByTheFingersMovement)
{
    bootAssets();
    spawn(weapon("akr", "Worm"));
    step(11);
    // A touch during the intro stops it, so the drags below would start from a moving yaw if it
    // were still running.
    ASSERT_FALSE(rotation().introRunning());
    // Yaw changes by -0.12 per unit of dx, so 100 gives -12 and -50 gives 6. Tilt changes by 0.05
    // per unit of dy, with a sign that depends on the side shown: positive at yaw 0, 90 and 179,
    // negative at -90, 180 and -180.
    const struct {
        float yaw, dx, dy, turned, tilted;
    } cases[] = {
        {90, 100, 0, -12, 0},  {90, 0, 100, 0, 5},   {0, 0, 100, 0, 5},  {-90, 0, 100, 0, -5},
        {180, 0, 100, 0, -5},  {-180, 0, 100, 0, -5}, {90, -50, 0, 6, 0}, {179, 0, -100, 0, -5},
    };
    for (const auto& c : cases) {
        // Each case overwrites the yaw, tilt, last movement and limits, so inertia from the case
        // before cannot leak in. Limits of 45 leave room for a tilt of 5.
        rotation().currentRotation = {0, c.yaw, 0};
        rotation().lastRotationDelta = glm::vec3(0.0f);
        rotation().minZRotation = -45;
        rotation().maxZRotation = 45;
        drag(c.dx, c.dy);
        EXPECT_NEAR(rotation().currentRotation.y - c.yaw, c.turned, 1e-3f) << c.yaw << " " << c.dx << " " << c.dy;
        EXPECT_NEAR(rotation().currentRotation.z, c.tilted, 1e-3f) << c.yaw << " " << c.dx << " " << c.dy;
        lift();
    }
}

TEST_F(SpawnTest, TiltStopsAtItsLimitWhileTheYawTurnsOnAndFlicksCarryOn)
{
    bootAssets();
    spawn(weapon("akr", "Worm"));
    step(11);
    const float startYaw = rotation().currentRotation.y;
    // The drag asks for a tilt of 5000 * 0.05 = 250, which is cut to 45, and a yaw of 10000 *
    // -0.12 = -1200, which has no limit.
    drag(10000, 5000);
    EXPECT_NEAR(rotation().currentRotation.z, 45.0f, 1e-3f);
    EXPECT_NEAR(rotation().currentRotation.y, startYaw - 1200.0f, 1e-2f);
    // currentRotation is left unwrapped after more than three full turns, so it is normalised
    // before it is compared with the pivot.
    expectSameTurn(pivot()->transform().rotation(),
                   engine::Maths::fromEuler(WeaponRotationController::NormalizeRotation(rotation().currentRotation)),
                   "the target follows");
    lift();

    // After the release the yaw keeps a shrinking share of the last step
    // and the tilt levels by the frame's share of what is left.
    drag(100, 0);
    lift();
    const float yaw = rotation().currentRotation.y;
    const float tilt = rotation().currentRotation.z;
    step();
    // The last step was 100 * -0.12 = -12, so the first frame measured after the release adds -12
    // * 0.95 / 7.5 = -1.52.
    EXPECT_NEAR(rotation().currentRotation.y - yaw, -12.0f * 0.95f / 7.5f, 1e-3f);
    // One step takes away three tenths of the remaining tilt.
    EXPECT_NEAR(rotation().currentRotation.z, tilt * 0.7f, 1e-3f);
    step(25);  // past the two seconds of inertia
    const float still = rotation().currentRotation.y;
    step();
    // Exact equality is meant: once the inertia has ended the yaw must not drift at all.
    EXPECT_FLOAT_EQ(rotation().currentRotation.y, still);
}

TEST_F(SpawnTest, ATouchStopsTheIntroWhereItIs)
{
    bootAssets();
    spawn(weapon("akr", "Worm"));
    step(2);
    ASSERT_TRUE(rotation().introRunning());
    engine::Input::touchDown(0, {100, 100});
    step();
    EXPECT_FALSE(rotation().introRunning());
    const float yaw = rotation().currentRotation.y;
    // The intro comes down to 90 from above, so a yaw still over 90.5 shows that it was cut short.
    EXPECT_GT(yaw, 90.5f) << "stopped before the end";
    lift();
    step(10);
    // The finger never moved, so there is no inertia to carry on, and the stopped intro must not
    // resume.
    EXPECT_FLOAT_EQ(rotation().currentRotation.y, yaw);
}

TEST_F(SpawnTest, GlovesRollToTheirTiltLimitASecondAfterTheSpawn)
{
    // The gloves' placement (x 180) reads back as y 215, z 180, so the tilt
    // limits are 135 and 225 and the levelling toward 0 stops at 135.
    bootAssets();
    spawn(weapon("gloves", "Cobalt Grid", "l"), "empire");
    // The limits lie 45 to either side of the placed tilt of 180, not around 0 as for the akr.
    EXPECT_NEAR(rotation().minZRotation, 135.0f, 1e-3f);
    EXPECT_NEAR(rotation().maxZRotation, 225.0f, 1e-3f);
    // Levelling pulls the tilt from 180 toward 0, but the lower limit holds it at 135, so the
    // gloves come to rest rolled by 45.
    step(10);
    EXPECT_NEAR(rotation().currentRotation.z, 135.0f, 1e-3f);
    // Reads the pivot itself as well, so the limit is shown to reach the model and not just the
    // controller's field.
    EXPECT_NEAR(engine::Maths::toEuler(pivot()->transform().rotation()).z, 135.0f, 1e-2f);
}
