/*
 * Drives the shell's layout switch through the static handover::MenuController::SwitchToMenu and
 * checks its effect on the layouts' positions and active flags. The fixture builds a parent 800
 * wide with four layouts of 600, of which Inventory starts shown. A slide takes its side from the
 * priorities set on the MenuController component, moves both layouts as frames are stepped, and
 * holds the static isSwitching flag until it ends. The tests also cover ignored taps, instant
 * switches, absent layouts and objects destroyed in mid-slide.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "handover/MenuController.h"
#include "shell/screens/MenuController.h"

namespace {

using Axis = engine::RectTransform::Axis;

class SlideTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The flag is static and outlives a test's objects. Left at true by an earlier test, it
        // would make the first slide here be ignored.
        handover::MenuController::isSwitching = false;
        tabs_ = element("Tabs");
        engine::RectTransform::of(*tabs_).setSizeWithCurrentAnchors(Axis::Horizontal, 800.0f);
        menu_ = tabs_->addComponent<MenuController>();
        // Unlisted is left out on purpose, so that one layout has no priority. Shop and Market
        // share 2 to cover the tie.
        menu_->layoutPriorities = {{"Inventory", 1}, {"Shop", 2}, {"Market", 2}};
        for (const char* name : {"Inventory", "Shop", "Market", "Unlisted"}) {
            engine::GameObject* layout = element(name, tabs_);
            engine::RectTransform::of(*layout).setSizeWithCurrentAnchors(Axis::Horizontal, 600.0f);
            layout->setActive(false);
        }
        layout("Inventory")->setActive(true);
        step();
    }
    void TearDown() override
    {
        handover::MenuController::isSwitching = false;
        ShellTest::TearDown();
    }

    engine::GameObject* layout(const char* name) { return tabs_->find(name); }
    static float x(engine::GameObject* object) { return object->transform().localPosition().x; }

    // A null name gives an empty handle, which stands for an absent layout. The slide lasts 0.2
    // seconds.
    void slide(const char* from, const char* to)
    {
        handover::MenuController::SwitchToMenu(engine::ObjectHandle(from ? layout(from) : nullptr),
                                               engine::ObjectHandle(to ? layout(to) : nullptr), 0.2f);
    }

    engine::GameObject* tabs_ = nullptr;
    MenuController* menu_ = nullptr;
};

TEST_F(SlideTest, TheNewLayoutEntersFromTheSideItsPriorityGives)
{
    struct Case {
        const char* from;
        const char* to;
        float enters, leavesTo;
    };
    // The new layout starts a parent's width away; the old one leaves by its
    // own width. Equal priorities enter from the right.
    const Case cases[] = {
        {"Inventory", "Shop", 800.0f, -600.0f},
        {"Shop", "Market", 800.0f, -600.0f},
        {"Market", "Inventory", -800.0f, 600.0f},
    };
    // The cases form a chain: each starts from the layout the one before it left shown, so their
    // order matters. Inventory leaves to -600 in the first case yet enters from -800 in the third,
    // so a slide sets its own start position.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        slide(c.from, c.to);
        ASSERT_TRUE(handover::MenuController::isSwitching);
        EXPECT_FLOAT_EQ(x(layout(c.to)), c.enters);
        EXPECT_TRUE(layout(c.to)->activeSelf());
        // One step of 0.1 s is half the slide; the two steps further down bring the total to 0.3
        // s, past its end.
        step(1, 0.1f);
        EXPECT_TRUE(handover::MenuController::isSwitching) << "half way";
        EXPECT_GT(std::abs(x(layout(c.to))), 0.0f);
        EXPECT_LT(std::abs(x(layout(c.to))), 800.0f);
        step(2, 0.1f);
        EXPECT_FALSE(handover::MenuController::isSwitching);
        EXPECT_FLOAT_EQ(x(layout(c.to)), 0.0f);
        EXPECT_FLOAT_EQ(x(layout(c.from)), c.leavesTo);
        EXPECT_FALSE(layout(c.from)->activeSelf());
        EXPECT_TRUE(layout(c.to)->activeSelf());
    }
}

TEST_F(SlideTest, TapsWhileSlidingOrOnTheShownLayoutChangeNothing)
{
    slide("Inventory", "Shop");
    // Both calls arrive while the flag is still set, so neither is carried out, nor queued for
    // later.
    slide("Shop", "Market");
    slide("Inventory", "Market");
    EXPECT_FALSE(layout("Market")->activeSelf()) << "ignored while the first slide runs";
    step(3, 0.1f);
    EXPECT_FALSE(handover::MenuController::isSwitching);

    slide("Shop", "Shop");
    EXPECT_FALSE(handover::MenuController::isSwitching);
    EXPECT_FLOAT_EQ(x(layout("Shop")), 0.0f);
    slide(nullptr, nullptr);
    EXPECT_FALSE(handover::MenuController::isSwitching);
}

TEST_F(SlideTest, WithoutAnOldLayoutTheSwitchIsInstantAndLeavesTheShownOne)
{
    // Moves Market off its place first, so that the 0 checked below must come from the switch
    // itself.
    layout("Market")->transform().setLocalPosition({300.0f, 0.0f, 0.0f});
    slide(nullptr, "Market");
    EXPECT_FALSE(handover::MenuController::isSwitching);
    EXPECT_TRUE(layout("Market")->activeSelf());
    EXPECT_FLOAT_EQ(x(layout("Market")), 0.0f);
    EXPECT_TRUE(layout("Inventory")->activeSelf()) << "the instant switch hides nothing";
}

TEST_F(SlideTest, MissingLayoutsAndPrioritiesAreLogged)
{
    // The refused switch must leave the flag clear, or the slide to Unlisted at the end of this
    // test would be ignored.
    slide("Inventory", nullptr);
    EXPECT_FALSE(handover::MenuController::isSwitching);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "Не знайдено layout з імʼям: "));
    EXPECT_TRUE(layout("Inventory")->activeSelf());

    EXPECT_EQ(menu_->GetPriority("Shop"), 2);
    EXPECT_EQ(menu_->GetPriority("shop"), 0) << "names compare exactly";
    EXPECT_TRUE(log_->has(engine::LogLevel::Warning, "Пріоритет для shop не знайдено, повертаю 0"));

    slide("Inventory", "Unlisted");
    EXPECT_FLOAT_EQ(x(layout("Unlisted")), -800.0f) << "an unlisted layout counts as 0, below the old one's 1";
}

TEST_F(SlideTest, ASlideWhoseLayoutsDieStillEndsTheSwitch)
{
    // The flag must clear even when neither layout is left to move, since a flag stuck at true
    // would block later switches.
    slide("Inventory", "Shop");
    engine::Object::destroy(layout("Inventory"));
    engine::Object::destroy(layout("Shop"));
    step(3, 0.1f);
    EXPECT_FALSE(handover::MenuController::isSwitching);
}

TEST_F(SlideTest, ASceneChangeMidSlideLeavesTheNextMenuAcceptingTaps)
{
    slide("Inventory", "Shop");
    // Destroying the parent takes the layouts and the menu component with it while the slide runs.
    // The call after it finds no component to work on and logs a warning.
    engine::Object::destroy(tabs_);
    step();
    EXPECT_FALSE(handover::MenuController::isSwitching);

    handover::MenuController::SwitchToMenu(engine::ObjectHandle(), engine::ObjectHandle(), 0.2f);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "no menu controller is loaded"));
}

} // namespace
