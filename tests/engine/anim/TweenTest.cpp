#include "engine/ui/UiTest.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using engine::Ease;
using engine::Tweens;

using TweenTest = UiTest;

TEST_F(TweenTest, EasingCurvesStartAtZeroAndEndAtOne)
{
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::OutBack, Ease::OutSine, Ease::InOutSine}) {
        EXPECT_NEAR(engine::evaluateEase(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::evaluateEase(ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(engine::evaluateEase(ease, 2.0f), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTest, MoveScaleAndFadeReachTheirEndsThenComplete)
{
    auto* object = engine::GameObject::create("Panel");
    object->transform().setLocalPosition({10, 0, 0});
    auto* group = object->addComponent<engine::CanvasGroup>();
    std::vector<std::string> calls;

    Tweens::localMove(*object, {110, 50, 0}, 0.2f)
        ->setEase(Ease::Linear)
        .onComplete([&] { calls.push_back("move complete"); })
        .onKill([&] { calls.push_back("move killed"); });
    Tweens::scale(*object, {2, 2, 2}, 0.2f)->setDelay(0.1f);
    Tweens::fade(*group, 0.0f, 0.1f);

    step(5); // 0.1 s
    EXPECT_NEAR(object->transform().localPosition().x, 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    step(20);
    EXPECT_EQ(object->transform().localPosition(), (glm::vec3{110, 50, 0}));
    EXPECT_EQ(object->transform().localScale(), (glm::vec3{2, 2, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"move complete", "move killed"}));
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KillingAndDestroyingStopTweensWithOnlyTheKillCallback)
{
    auto* object = engine::GameObject::create("Card");
    std::vector<std::string> calls;
    auto tween = Tweens::localMoveX(*object, 100, 1.0f);
    tween->onComplete([&] { calls.push_back("complete"); }).onKill([&] { calls.push_back("kill"); });
    step(5);
    tween->kill();
    const float stopped = object->transform().localPosition().x;
    step(5);
    EXPECT_EQ(object->transform().localPosition().x, stopped);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));

    Tweens::localMoveY(*object, 100, 1.0f)->onKill([&] { calls.push_back("kill on destroy"); });
    EXPECT_EQ(Tweens::kill(*object, true), 1);
    EXPECT_EQ(object->transform().localPosition().y, 100.0f);

    Tweens::localMoveY(*object, 0, 1.0f)->onKill([&] { calls.push_back("gone"); });
    engine::Object::destroy(object);
    step(3);
    EXPECT_EQ(calls.back(), "gone");
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, SequencesRunAppendedStepsInOrderAndJoinedOnesTogether)
{
    auto* object = engine::GameObject::create("Banner");
    auto* image = object->addComponent<engine::Image>();
    std::vector<std::string> calls;
    auto sequence = Tweens::sequence();
    sequence->append(Tweens::localMoveX(*object, 100, 0.1f))
        .join(Tweens::fade(*image, 0.5f, 0.1f))
        .appendCallback([&] { calls.push_back("shown at " + std::to_string(int(object->transform().localPosition().x))); })
        .appendInterval(0.2f)
        .append(Tweens::localMoveX(*object, 0, 0.1f));
    sequence->onComplete([&] { calls.push_back("done"); });
    EXPECT_NEAR(sequence->totalDuration(), 0.4f, 1e-5f);

    step(6);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    step(8); // 0.28 s: still in the interval
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 100.0f);
    step(10);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown at 100", "done"}));

    // A sequence killed midway kills the tween it was running.
    auto second = Tweens::sequence();
    auto inner = Tweens::localMoveX(*object, 50, 1.0f);
    second->append(inner);
    step(2);
    second->kill();
    EXPECT_FALSE(inner->isActive());
}
