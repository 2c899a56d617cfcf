#include "engine/ui/UiTest.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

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

TEST_F(AnimatorTest, AnOffsetTrackMovesTheObjectFromWhereItWasPlaced)
{
    content_->writeResource("anim/Slider.json", R"({"defaultState": "Hidden", "states": {
        "Hidden": {"length": 1, "loop": true, "offset": [[0, 0, 300]]},
        "Still": {"length": 1, "loop": true},
        "Show": {"length": 1, "next": "Hidden",
                 "offset": [[0.2, 0, 300], [0.6, 0, 0], [0.8, 40, 0]]}}})");
    engine::GameObject* canvas = makeCanvas("Canvas");
    auto* object = engine::GameObject::create("Banner", canvas);
    object->setActive(false);
    auto& rect = engine::RectTransform::of(*object);
    rect.setAnchoredPosition({10.0f, 50.0f});
    auto* animator = object->addComponent<Animator>();
    animator->controller.path = "anim/Slider";
    object->setActive(true);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10.0f, 350.0f)) << "the default state places it at once";

    animator->Play("Show");
    // Before the first key, between keys, on a key and after the last one.
    const struct { int frames; glm::vec2 position; } steps[] = {
        {5, {10.0f, 350.0f}},   // 0.1 s: before the first key
        {10, {10.0f, 275.0f}},  // 0.3 s: a quarter of the way down
        {10, {10.0f, 125.0f}},  // 0.5 s
        {5, {10.0f, 50.0f}},    // 0.6 s: on the key
        {5, {30.0f, 50.0f}},    // 0.7 s: half way to the side
        {10, {50.0f, 50.0f}},   // 0.9 s: holds the last key
    };
    int frames = 0;
    for (const auto& s : steps) {
        step(s.frames);
        frames += s.frames;
        const glm::vec2 at = rect.anchoredPosition();
        EXPECT_NEAR(at.x, s.position.x, 1e-3f) << "after " << frames << " frames";
        EXPECT_NEAR(at.y, s.position.y, 1e-3f) << "after " << frames << " frames";
    }
    step(10);
    EXPECT_TRUE(animator->isInState("Hidden"));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10.0f, 350.0f));

    rect.setAnchoredPosition({0.0f, 0.0f});
    animator->Play("Still");
    step(3);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f, 0.0f)) << "a state without keys leaves it alone";
}

TEST_F(AnimatorTest, OffsetKeysOutOfOrderAreRefused)
{
    content_->writeResource("anim/Backwards.json", R"({"states": {
        "Show": {"length": 1, "offset": [[0.5, 0, 0], [0.1, 0, 10]]}}})");
    auto* object = engine::GameObject::create("Banner");
    object->setActive(false);
    auto* animator = object->addComponent<Animator>();
    animator->controller.path = "anim/Backwards";
    object->setActive(true);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "offset keys out of time order"));
}
