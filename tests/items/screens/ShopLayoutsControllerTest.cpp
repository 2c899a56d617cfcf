/*
 * Drives the shop's tab controller on a small hand-built scene and checks which tab is lit and
 * which slide is asked for. SetUp wires three button and layout pairs to a hidden shop; a test
 * then shows it and taps. Tab numbers index buttons_ and layouts_ alike: 0 cases, 1 stickerpacks,
 * 2 promocode. The hook and the switching flag are static, so the fixture resets them around each
 * test.
 */
#include "support/ScreensTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "handover/MenuController.h"
#include "items/screens/ShopLayoutsController.h"
#include "items/ui/StringExtensions.h"
#include "items/ui/SystemSounds.h"

#include <string>
#include <tuple>
#include <vector>

// The three shop tabs over their layouts, with the slide recorded through
// the menu's hook slot.
class ShopLayoutsControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        engine::GameObject* sounds = engine::GameObject::create("Sounds");
        sounds->addComponent<engine::AudioSource>();
        sounds->addComponent<SystemSounds>();
        // A flag left true by an earlier test would make the controller ignore the taps.
        handover::MenuController::isSwitching = false;
        handover::MenuController::SwitchToMenu.fill(
            [this](engine::ObjectHandle from, engine::ObjectHandle to, float duration) {
                slides_.emplace_back(from.get(), to.get(), duration);
            });
        shop_ = element("Shop");
        // Hidden until the references below are assigned, so that the first show happens inside a
        // test with the controller fully wired.
        shop_->setActive(false);
        tabs_ = shop_->addComponent<ShopLayoutsController>();
        const char* names[] = {"casesButton", "stickerpacksButton", "promocodeButton"};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* button = element(names[i], shop_);
            button->addComponent<engine::Image>();
            button->addComponent<engine::Button>();
            // Creation order matters: gradient becomes child 0, which selected() reads, and title
            // child 1, whose colour the tests read.
            element("gradient", button)->setActive(false);
            element("title", button)->addComponent<engine::Text>();
            buttons_.push_back(button);
            engine::GameObject* layout = element(std::string(names[i]) + "Layout", shop_);
            layout->setActive(false);
            layouts_.push_back(layout);
        }
        tabs_->casesButton = buttons_[0];
        tabs_->stickerpacksButton = buttons_[1];
        tabs_->promocodeButton = buttons_[2];
        tabs_->casesContainer = layouts_[0];
        tabs_->stickerpackContainer = layouts_[1];
        tabs_->promocodeContainer = layouts_[2];
    }
    void TearDown() override
    {
        // The stored lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        handover::MenuController::SwitchToMenu.clear();
        handover::MenuController::isSwitching = false;
        ScreensTest::TearDown();
    }
    bool selected(int tab) const { return buttons_[tab]->child(0)->activeSelf(); }
    void tap(int tab) { buttons_[tab]->getComponent<engine::Button>()->click(); }

    engine::GameObject* shop_ = nullptr;
    ShopLayoutsController* tabs_ = nullptr;
    std::vector<engine::GameObject*> buttons_;
    std::vector<engine::GameObject*> layouts_;
    std::vector<std::tuple<engine::GameObject*, engine::GameObject*, float>> slides_;
};

TEST_F(ShopLayoutsControllerTest, TheFirstShowSelectsCasesWithoutASlide)
{
    shop_->setActive(true);
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1) || selected(2));
    EXPECT_TRUE(layouts_[0]->activeSelf());
    EXPECT_TRUE(slides_.empty());
    EXPECT_EQ(buttons_[0]->child(1)->getComponent<engine::Text>()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(buttons_[1]->child(1)->getComponent<engine::Text>()->color, StringExtensions::fromBytes(170, 170, 170));
    EXPECT_EQ(buttons_[0]->getComponent<engine::Image>()->color, StringExtensions::fromBytes(0, 0, 0, 30));
    EXPECT_EQ(buttons_[2]->getComponent<engine::Image>()->color, StringExtensions::fromBytes(0, 0, 0, 100));
}

TEST_F(ShopLayoutsControllerTest, ATapSlidesFromTheShownLayoutAndATapDuringASlideIsIgnored)
{
    shop_->setActive(true);
    // Sounds are compared with this count, so whatever played while the shop was being shown does
    // not matter.
    const size_t clicks = audio_->played().size();
    tap(1);
    ASSERT_EQ(slides_.size(), 1u);
    EXPECT_EQ(slides_[0], std::make_tuple(layouts_[0], layouts_[1], 0.2f));
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(0));
    EXPECT_EQ(audio_->played().size(), clicks + 1);

    handover::MenuController::isSwitching = true;
    tap(2);
    EXPECT_EQ(slides_.size(), 1u);
    EXPECT_TRUE(selected(1)) << "the tap did nothing";
    EXPECT_EQ(audio_->played().size(), clicks + 1);
}

TEST_F(ShopLayoutsControllerTest, TheSelectionSurvivesHidingTheShopAndEachTabHasOneHandler)
{
    shop_->setActive(true);
    tap(2);
    for (int i = 0; i < 3; ++i) {
        shop_->setActive(false);
        shop_->setActive(true);
    }
    EXPECT_TRUE(selected(2));
    // Drops the slide from tap(2). Were a handler added at each of the four showings, the next tap
    // would record more than one.
    slides_.clear();
    tap(1);
    EXPECT_EQ(slides_.size(), 1u) << "one handler per tab after many showings";
}
