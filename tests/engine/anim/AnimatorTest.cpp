#include "engine/ui/UiTest.h"

#include "engine/anim/Animator.h"

using engine::Animator;

using AnimatorTest = UiTest;

TEST_F(AnimatorTest, StatesFromDataPlayByNameAndMoveOn)
{
    content_->writeResource("anim/ErrorPopup.json", R"({"defaultState": "Idle", "states": {
        "Idle": {"length": 1, "loop": true},
        "ErrorAnim": {"length": 0.5, "next": "Idle"},
        "ShowAnimation": {"length": 0.3}}})");
    auto* object = engine::GameObject::create("Popup");
    object->setActive(false);
    auto* animator = object->addComponent<Animator>();
    animator->controller.path = "anim/ErrorPopup";
    object->setActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->Play("ErrorAnim");
    step(10);
    EXPECT_TRUE(animator->isInState("ErrorAnim"));
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);
    animator->Play("ErrorAnim", -1, 0.0f);
    step(10);
    EXPECT_TRUE(animator->isInState("ErrorAnim"));
    step(20);
    EXPECT_TRUE(animator->isInState("Idle"));

    animator->Play("ShowAnimation");
    step(30);
    EXPECT_TRUE(animator->isInState("ShowAnimation"));
    EXPECT_GT(animator->normalizedTime(), 1.0f);

    animator->Play("NoSuchState");
    EXPECT_TRUE(animator->isInState("ShowAnimation"));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "NoSuchState"));
    EXPECT_EQ(animator->history(),
              (std::vector<std::string>{"Idle", "ErrorAnim", "ErrorAnim", "Idle", "ShowAnimation"}));
}

TEST_F(AnimatorTest, AMissingOrBrokenControllerIsLoggedAndLeavesNoStates)
{
    content_->writeResource("anim/Broken.json", R"({"states": 3})");
    for (const char* path : {"anim/Missing", "anim/Broken"}) {
        auto* object = engine::GameObject::create("Popup");
        object->setActive(false);
        auto* animator = object->addComponent<Animator>();
        animator->controller.path = path;
        object->setActive(true);
        animator->Play("ErrorAnim");
        EXPECT_EQ(animator->currentState(), "");
    }
    EXPECT_GE(log_->count(engine::LogLevel::Error), 2u);
}
