/*
 * Sends taps and pointer moves to small canvases and checks which buttons and handlers respond.
 * Most tests build the objects, feed input through EventSystem, run a frame with step() and then
 * read the outcome, either from integers that button listeners count into or from the journal that
 * PointerLog components write to. The listener test calls click() on the button itself and reads
 * the counters without a frame in between. Positions are pixels on a 540 by 960 screen, so an
 * element centred on its canvas has its middle at (270, 480).
 */
#include "UiTest.h"

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

using engine::Button;
using engine::EventSystem;
using engine::LogLevel;

namespace {

// Records the pointer events it gets, and offers a method to bind by name.
class PointerLog : public engine::Component,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler,
                   public engine::DragHandler {
public:
    // One list serves all instances, so a test can compare the order of events across objects. It
    // lives as long as the process, which is why SetUp has to clear it before each test.
    static std::vector<std::string>& journal()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    // The string is what onClickMethods refers to; without this entry a button could not find Poke
    // by name.
    static void describe(engine::ComponentType::Builder<PointerLog>& type) { type.method("Poke", &PointerLog::Poke); }
    void Poke() { journal().push_back("poke " + gameObject().name()); }
    void onPointerEnter(const engine::PointerEventData&) override { journal().push_back("enter " + gameObject().name()); }
    void onPointerExit(const engine::PointerEventData&) override { journal().push_back("exit " + gameObject().name()); }
    void onBeginDrag(const engine::PointerEventData&) override { journal().push_back("begin " + gameObject().name()); }
    // The delta is cut to a whole number to keep the journal text simple to compare.
    void onDrag(const engine::PointerEventData& e) override { journal().push_back("drag " + std::to_string(int(e.delta.x))); }
    void onEndDrag(const engine::PointerEventData&) override { journal().push_back("end " + gameObject().name()); }
};

} // namespace

class EventSystemTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::ComponentRegistry::instance().add<PointerLog>("PointerLog");
        PointerLog::journal().clear();
    }

    // A button on `parent` that counts its clicks into `clicks`.
    Button* makeButton(const std::string& name, engine::GameObject* parent, int& clicks, glm::vec2 position = {0, 0})
    {
        auto* object = makeImage(name, parent, {100, 50}, position);
        auto* button = object->addComponent<Button>();
        // The counter is captured by reference, so it must stay alive for as long as the button
        // can be clicked.
        button->onClick.addListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, ClickByPathReachesTheButtonUnderTheTapOnly)
{
    auto* canvas = makeCanvas("Canvas");
    auto* panel = makeElement("Panel", canvas, {540, 960});
    int okClicks = 0;
    int cancelClicks = 0;
    makeButton("Ok", panel, okClicks, {0, 100});
    makeButton("Cancel", panel, cancelClicks, {0, -100});

    // The result only says that the path was found and tapped; the count is read after the frame.
    EXPECT_TRUE(EventSystem::click("Canvas/Panel/Ok"));
    step();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);

    // An unknown path returns false and logs an error that contains the path.
    EXPECT_FALSE(EventSystem::click("Canvas/Panel/Missing"));
    EXPECT_TRUE(log_->hasFragment(LogLevel::Error, "Canvas/Panel/Missing"));

    // Press on one button, release on the other: neither clicks.
    EventSystem::pointerDown(0, {270, 580});
    // Ok is centred at y = 480 + 100 = 580 and Cancel at 480 - 100 = 380, so the press and the
    // release hit different buttons.
    EventSystem::pointerUp(0, {270, 380});
    step();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);
}

TEST_F(EventSystemTest, HigherSortingOrderCoversAndCanvasGroupsDecide)
{
    int below = 0;
    int above = 0;
    auto* low = makeCanvas("Low", 0);
    makeButton("Button", low, below);
    auto* high = makeCanvas("High", 5);
    auto* cover = makeImage("Cover", high, {540, 960});
    makeButton("Button", cover, above);

    // The path only decides where the tap lands. Both buttons are centred on the same point, so
    // the one on the canvas with order 5 gets the tap aimed at the one with order 0.
    EventSystem::click("Low/Button");
    step();
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    auto* group = cover->addComponent<engine::CanvasGroup>();
    // The group sits on the cover and also governs the button inside it. That button stops
    // reacting but still takes the tap, so neither counter moves.
    group->interactable = false;
    EventSystem::click("Low/Button");
    step();
    EXPECT_EQ(below, 0) << "a non-interactable group still blocks taps";
    EXPECT_EQ(above, 1);

    // With raycasts let through, the whole cover is transparent to taps and the lower button is
    // reached at last.
    group->blocksRaycasts = false;
    EventSystem::click("Low/Button");
    step();
    EXPECT_EQ(below, 1);

    // Blocking is switched back on first, so that the next tap can reach the lower button only
    // because of the changed sorting order.
    group->blocksRaycasts = true;
    high->getComponent<engine::Canvas>()->sortingOrder = -1;
    EventSystem::click("Low/Button");
    step();
    EXPECT_EQ(below, 2) << "a lower sorting order draws, and takes taps, underneath";
}

TEST_F(EventSystemTest, MasksClipTapsToTheirRectangle)
{
    auto* canvas = makeCanvas("Canvas");
    auto* view = makeImage("View", canvas, {100, 100});
    // The view's own image is no target for taps, but its mask still limits where its child can be
    // hit.
    view->getComponent<engine::Image>()->raycastTarget = false;
    view->addComponent<engine::Mask>();
    int clicks = 0;
    auto* button = makeButton("Inside", view, clicks, {0, 0});
    // The button is now wider than the mask: it spans x from 120 to 420, the view only from 220 to
    // 320.
    engine::RectTransform::of(button->gameObject()).sizeDelta = {300, 40};

    // x = 390 is on the button but outside the mask, so this tap is lost; the next one, at x =
    // 290, is inside both and gives the single click.
    EventSystem::pointerDown(0, {270 + 120, 480});
    EventSystem::pointerUp(0, {270 + 120, 480});
    EventSystem::pointerDown(0, {270 + 20, 480});
    EventSystem::pointerUp(0, {270 + 20, 480});
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersComeAndGoAndAThrowingOneIsContained)
{
    auto* canvas = makeCanvas("Canvas");
    int clicks = 0;
    Button* button = makeButton("Button", canvas, clicks);
    int second = 0;
    const int id = button->onClick.addListener([&second] { ++second; });
    // The exception must not escape from click(); it ends up in the log as an error with its
    // message.
    button->onClick.addListener([] { throw std::runtime_error("boom"); });

    button->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(log_->hasFragment(LogLevel::Error, "boom"));

    // The id from addListener removes just that listener: the first one still counts, so clicks
    // rises to 2 while second stays at 1.
    button->onClick.removeListener(id);
    button->click();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clicks, 2);

    button->onClick.removeAllListeners();
    button->click();
    EXPECT_EQ(clicks, 2);

    // A listener is added again after the removal, so an unchanged count shows that click()
    // respects interactable and not merely that nobody listens.
    button->interactable = false;
    button->onClick.addListener([&clicks] { ++clicks; });
    button->click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, SceneBoundMethodsRunByNameBeforeListeners)
{
    auto* canvas = makeCanvas("Canvas");
    int clicks = 0;
    Button* button = makeButton("Button", canvas, clicks);
    auto* target = makeElement("Target", canvas, {1, 1});
    auto* receiver = target->addComponent<PointerLog>();
    // Targets and methods are paired by index. The second pair names a method that is not
    // registered, which logs an error but keeps neither Poke nor the listener from running.
    button->onClickTargets = {engine::Handle<engine::Component>(receiver), engine::Handle<engine::Component>(receiver)};
    button->onClickMethods = {"Poke", "NoSuchMethod"};

    EventSystem::click(button->gameObject());
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PointerLog::journal(), (std::vector<std::string>{"poke Target"}));
    EXPECT_TRUE(log_->hasFragment(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(EventSystemTest, HoverAndDragEventsFollowThePointer)
{
    auto* canvas = makeCanvas("Canvas");
    auto* a = makeImage("A", canvas, {100, 100}, {-100, 0});
    auto* b = makeImage("B", canvas, {100, 100}, {100, 0});
    a->addComponent<PointerLog>();
    b->addComponent<PointerLog>();

    // A is centred at x = 270 - 100 = 170 and B at 370, so these two moves go from the middle of
    // one to the middle of the other.
    EventSystem::pointerMove(0, {170, 480});
    EventSystem::pointerMove(0, {370, 480});
    EventSystem::pointerDown(0, {370, 480});
    // Five pixels from the press are too few to start a drag, so this move adds nothing to the
    // journal.
    EventSystem::pointerMove(0, {375, 480});
    // Now 25 pixels from the press, the drag begins. The reported delta is 395 - 375 = 20,
    // measured from the previous move and not from the press.
    EventSystem::pointerMove(0, {395, 480});
    EventSystem::pointerUp(0, {395, 480});
    step();
    EXPECT_EQ(PointerLog::journal(),
              (std::vector<std::string>{"enter A", "exit A", "enter B", "begin B", "drag 20", "end B"}));
}
