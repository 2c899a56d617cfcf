#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Maths.h"

using engine::Maths;

namespace {
void expectAngles(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    for (int i = 0; i < 3; ++i) {
        float difference = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(difference, 360.0f - difference), 1e-3f) << what << " axis " << i << ": " << actual[i];
    }
}
} // namespace

TEST(MathsTest, EulerTurnsAboutZThenXThenY)
{
    // z first takes x onto y, then x takes y onto z.
    glm::vec3 turned = Maths::fromEuler({90, 0, 90}) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.z, 1.0f, 1e-6f);
    // y last: the z axis after x 90 is -y, y 90 leaves it.
    turned = Maths::fromEuler({90, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(turned.y, -1.0f, 1e-6f);
    turned = Maths::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
}

TEST(MathsTest, EulerReadsBackInTheSameConventionWithXWithinAQuarterTurn)
{
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -90, 0}, {330, 270, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{-45, -90, 0}, {315, 270, 0}},
        // The gloves' placement: x past the quarter turn comes back flipped
        // into y and z. The rotation controller's tilt limits build on this.
        {{180, 35, 0}, {0, 215, 180}},
        {{180, 28, 0}, {0, 208, 180}},
        {{90, 10, 0}, {90, 10, 0}},
    };
    for (const Case& c : cases)
        expectAngles(Maths::toEuler(Maths::fromEuler(c.in)), c.out, "round trip");
    expectAngles(Maths::toEuler(glm::quat(0, 0, 0, 0)), {0, 0, 0}, "zero quaternion");
}

TEST(MathsTest, WrapAndRepeat)
{
    const std::pair<float, float> wraps[] = {{180, 180}, {-180, -180}, {190, -170}, {-190, 170}, {725, 5}, {-540, -180}};
    for (auto [in, out] : wraps)
        EXPECT_FLOAT_EQ(Maths::wrap180(in), out) << in;
    EXPECT_FLOAT_EQ(Maths::wrap180(std::nanf("")), 0.0f);
    EXPECT_FLOAT_EQ(Maths::repeat(-90, 360), 270);
    EXPECT_FLOAT_EQ(Maths::repeat(720, 360), 0);
}

TEST(MathsTest, SlerpAndAngleBetweenRotations)
{
    const glm::quat none(1, 0, 0, 0);
    const glm::quat quarter = Maths::fromEuler({0, 90, 0});
    EXPECT_NEAR(Maths::angle(none, quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Maths::angle(none, Maths::slerp(none, quarter, 0.5f)), 45.0f, 1e-3f);
    // The short way round, and a clamped fraction.
    EXPECT_NEAR(Maths::angle(none, Maths::slerp(none, -quarter, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Maths::angle(quarter, Maths::slerp(none, quarter, 3.0f)), 0.0f, 1e-3f);
    // Within the dot threshold the angle is exactly 0.
    EXPECT_EQ(Maths::angle(none, Maths::fromEuler({0, 0.05f, 0})), 0.0f);
    EXPECT_GT(Maths::angle(none, Maths::fromEuler({0, 0.5f, 0})), 0.4f);
}

TEST(MathsTest, SmoothDampGlidesWithoutOvershoot)
{
    glm::vec3 position(0.0f);
    glm::vec3 velocity(0.0f);
    const glm::vec3 target(-0.5f, -1.0f, 0.0f);
    float atSmoothTime = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        position = Maths::smoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_GE(position.y, target.y);
        EXPECT_LE(position.y, 0.0f);
        if (frame == 18)
            atSmoothTime = position.y;
    }
    // A critical spring covers 1 - 3/e² of the way in its smooth time; two seconds later it is there.
    EXPECT_LT(atSmoothTime, -0.57f);
    EXPECT_GT(atSmoothTime, -0.62f);
    EXPECT_NEAR(position.y, -1.0f, 1e-3f);
    EXPECT_EQ(Maths::smoothDamp(position, target, velocity, 0.3f, 0.0f), position);
}
