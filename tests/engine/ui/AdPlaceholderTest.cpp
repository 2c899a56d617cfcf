/*
 * The ad panel and the review notice are driven through whole frames: a service call starts the
 * display, and step lets the toolkit create, update or remove the object. That is why lookups
 * follow a step, and a null object means nothing is shown. Both stay up for about three seconds,
 * but the panel keeps taps from the button below while the notice lets them through. The same
 * button is clicked through EventSystem in both cases to tell the two apart.
 */
#include "UiTest.h"

#include "engine/core/SceneManager.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Settings.h"
#include "engine/ui/AdPlaceholder.h"
#include "engine/ui/Button.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReviewNotice.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <vector>

using engine::AdPlaceholder;
using engine::AdService;
using Result = AdService::Result;

namespace {

// The local ad service with every type loaded, drawn by the toolkit's hook.
class AdPlaceholderTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Set before the service is initialised, so that the ads are loaded after the single step
        // below.
        engine::Settings::set("ads.loadSeconds", "0");
        ads_ = std::make_shared<engine::LocalAdService>();
        ads_->initialise("key", AdService::Interstitial | AdService::RewardedVideo);
        AdService::setCurrent(ads_);
        step();
    }
    void TearDown() override
    {
        // The current service is process-wide, so it is detached before the settings and the UI it
        // was used with are torn down.
        AdService::setCurrent(nullptr);
        engine::Settings::clear();
        UiTest::TearDown();
    }
    AdService::ResultCallback record()
    {
        // The callback holds this, so it may only be used while the fixture lives.
        return [this](Result result) { results_.push_back(result); };
    }

    std::shared_ptr<engine::LocalAdService> ads_;
    std::vector<Result> results_;
};

TEST_F(AdPlaceholderTest, ThePanelTakesEveryTapAndClosesAtTheEndOfItsCountdown)
{
    int below = 0;
    auto* canvas = makeCanvas("Game", 10);
    auto* button = makeImage("Button", canvas, {540, 960})->addComponent<engine::Button>();
    button->onClick.addListener([&below] { ++below; });

    ads_->show(AdService::InterstitialStyle, "shop", nullptr, record());
    step();
    ASSERT_NE(AdPlaceholder::panelObject(), nullptr);
    EXPECT_EQ(AdPlaceholder::panelObject()->find("Shade/Placement")->getComponent<engine::Text>()->text, "shop");
    EXPECT_EQ(AdPlaceholder::panelObject()->find("Shade/Countdown")->getComponent<engine::Text>()->text,
              "Closes in 3 s");
    // The click goes to the covered button. The same click counts once the panel has closed, so it
    // was the panel that blocked it.
    engine::EventSystem::click("Game/Button");
    step();
    EXPECT_EQ(below, 0) << "the panel is on top of everything";

    // The cast drops any fraction of a frame; the two extra frames cover that and the removal of
    // the panel.
    step(static_cast<int>(3.0f / kFrame) + 2);
    EXPECT_EQ(AdPlaceholder::panelObject(), nullptr) << "nobody tapped, it closed";
    // Running out the countdown counts as Completed and is reported exactly once.
    EXPECT_EQ(results_, std::vector<Result>{Result::Completed});
    engine::EventSystem::click("Game/Button");
    step();
    EXPECT_EQ(below, 1);
}

TEST_F(AdPlaceholderTest, ClosingAVideoSkipsItAndASceneLoadKeepsThePanel)
{
    const auto scenes = content_->resources().parent_path() / "scenes";
    // The scene has to exist on disk before loadScene can find it by name.
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "empty.json") << R"({"objects": []})";

    ads_->show(AdService::RewardedVideoStyle, "", nullptr, record());
    step();
    ASSERT_TRUE(engine::SceneManager::loadScene("empty"));
    // Gives the scene change a few frames to take effect, so the check does not merely see the
    // panel from before it.
    step(3);
    ASSERT_NE(AdPlaceholder::panelObject(), nullptr) << "a scene load leaves it up";
    EXPECT_TRUE(engine::EventSystem::click(*AdPlaceholder::panelObject()->find("Shade/Close")));
    step(2);
    EXPECT_EQ(AdPlaceholder::panelObject(), nullptr);
    // Closing the video early gives Skipped, unlike a countdown that runs out.
    EXPECT_EQ(results_, std::vector<Result>{Result::Skipped});
}

} // namespace

TEST_F(UiTest, TheReviewNoticeIsUpWhileALaunchRunsAndTakesNoTaps)
{
    int below = 0;
    auto* canvas = makeCanvas("Game", 10);
    makeImage("Button", canvas, {540, 960})->addComponent<engine::Button>()->onClick.addListener([&below] { ++below; });
    bool done = false;
    // This is the shared service, so the launch has to run to its end within the test or the
    // notice would still be pending for the next one.
    engine::ReviewService::current().launchReviewFlow({}, nullptr, [&done] { done = true; });
    step();
    ASSERT_NE(engine::ReviewNotice::noticeObject(), nullptr);
    EXPECT_EQ(engine::ReviewNotice::noticeObject()->find("Strip/Label")->getComponent<engine::Text>()->text,
              engine::ReviewService::kNoticeText);
    engine::EventSystem::click("Game/Button");
    step();
    // The notice is still up at this point, yet the tap reached the button.
    EXPECT_EQ(below, 1);
    step(static_cast<int>(3.0f / kFrame) + 2);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine::ReviewNotice::noticeObject(), nullptr);
}
