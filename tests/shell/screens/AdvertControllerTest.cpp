/*
 * Tests how taps are counted towards an interstitial ad, how the settings of that count are
 * replaced, and what suspends the counting. The controller keeps its settings and its single
 * instance in statics and its count in the preference ActionsMade, while a fake ad service records
 * what was cached and shown. Tests tap by calling the controller, then look at the recorded shows
 * and the count. The statics outlive a test, so the fixture resets them before and after each one.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/services/FakeAdService.h"
#include "engine/ui/Button.h"
#include "shell/screens/AdvCounterDisabler.h"
#include "shell/screens/AdvertController.h"
#include "shell/screens/FastClickingBlocking.h"
#include "shell/screens/FakeRemoteSwitches.h"

#include <memory>

namespace {

class AdvertControllerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        AdvertController::resetStatics();
        FastClickingBlocking::isFastClickingOn = false;
        ads_ = std::make_shared<engine::FakeAdService>();
        // The test keeps its own pointer to the same fake, so it can set what is loaded and read
        // what was shown after the code under test has used it.
        engine::AdService::setCurrent(ads_);
    }
    void TearDown() override
    {
        engine::AdService::setCurrent(nullptr);
        AdvertController::resetStatics();
        FastClickingBlocking::isFastClickingOn = false;
        ShellTest::TearDown();
    }
    AdvertController* makeController(const std::string& name = "Adverts")
    {
        auto* object = engine::GameObject::create(name);
        auto* controller = object->addComponent<AdvertController>();
        // The step gives the new controller its first frame. A second copy also removes itself in
        // this step, so the pointer returned for a copy must not be used.
        step();
        return controller;
    }
    // `count` counted taps.
    static void tap(AdvertController& controller, int count)
    {
        for (int i = 0; i < count; ++i)
            controller.OnScreenClicked();
    }

    std::shared_ptr<engine::FakeAdService> ads_;
};

TEST_F(AdvertControllerTest, EachCopyInitialisesAndCachesButOnlyTheFirstStays)
{
    // Stored before the controller exists, to show that the count is picked up from the last run:
    // 7, then 9 after two taps. The copy must leave that count alone.
    engine::Preferences::instance().setInt("ActionsMade", 7);
    AdvertController* first = makeController();
    EXPECT_EQ(first->actionsMaded, 7);
    EXPECT_EQ(ads_->appKey, "caseroll-demo-ad-key");
    EXPECT_EQ(ads_->cached, (std::vector<int>{5, 1, 4}));

    tap(*first, 2);
    makeController("Copy");
    // Three ad types are cached by each controller, so 3 + 3 = 6 shows that the copy did its
    // set-up before it went.
    EXPECT_EQ(ads_->cached.size(), 6u) << "the copy initialises and caches too";
    EXPECT_EQ(engine::GameObject::findActive("Copy"), nullptr) << "then removes itself";
    EXPECT_EQ(AdvertController::instance.get(), first);
    EXPECT_EQ(first->actionsMaded, 9);
}

TEST_F(AdvertControllerTest, TheThresholdShowsAnInterstitialOnlyWhenOneIsLoaded)
{
    AdvertController* controller = makeController();
    // Reaches the default threshold of 60 with no ad loaded. The count is not reset, so once an ad
    // is loaded the very next tap, the 61st, shows it.
    tap(*controller, 60);
    EXPECT_TRUE(ads_->shows.empty()) << "nothing loaded: the count keeps growing";
    EXPECT_EQ(pref("ActionsMade"), 60);
    ads_->loaded = engine::AdService::Interstitial;
    tap(*controller, 1);
    ASSERT_EQ(ads_->shows.size(), 1u);
    EXPECT_EQ(ads_->shows[0].style, 1);
    EXPECT_EQ(ads_->shows[0].placement, "addPerClicks");
    // The count starts again from 0 only after a show, so the threshold of 5 below needs five new
    // taps: four show nothing and the fifth does.
    EXPECT_EQ(pref("ActionsMade"), 0);

    AdvertController::countOfActionsBeforeADV = 5;
    tap(*controller, 4);
    EXPECT_EQ(ads_->shows.size(), 1u);
    tap(*controller, 1);
    EXPECT_EQ(ads_->shows.size(), 2u);

    AdvertController::isNewAdvSystemActive = true;
    // 2.9 x 60 = 174 s of play, under the limit of 180 s, so ten taps bring no ad although the
    // threshold is 5. At exactly 180 s the next tap shows one: the limit itself is enough, and the
    // saved count is still above the threshold.
    engine::Preferences::instance().setFloat("TotalGameTime", 2.9f * 60.0f);
    tap(*controller, 10);
    EXPECT_EQ(ads_->shows.size(), 2u) << "under three minutes of play";
    EXPECT_EQ(pref("ActionsMade"), 10) << "taps are still counted";
    engine::Preferences::instance().setFloat("TotalGameTime", 3.0f * 60.0f);
    tap(*controller, 1);
    EXPECT_EQ(ads_->shows.size(), 3u);
}

TEST_F(AdvertControllerTest, TheSwitchIsTakenOverWholeOrNotAtAll)
{
    struct Case {
        const char* active;
        bool hasActive;
        const char* count;
        bool taken;
        bool activeAfter;
        int countAfter;
    };
    const Case cases[] = {
        {"True", true, "5", true, true, 5},
        {"false", true, "12", true, false, 12},
        {"", false, "30", true, false, 30},
        {"True", true, "five", false, false, 60},
        {"True", true, "", false, false, 60},
        {"True", true, "99999999999", false, false, 60},
        {"yes", true, "5", false, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.active) + " / " + c.count);
        // Back to false and 60, so that a refused case is compared with the defaults and not with
        // values taken over by the case before.
        AdvertController::resetStatics();
        EXPECT_EQ(AdvertController::applySwitch(c.active, c.hasActive, c.count), c.taken);
        EXPECT_EQ(AdvertController::isNewAdvSystemActive, c.activeAfter);
        EXPECT_EQ(AdvertController::countOfActionsBeforeADV, c.countAfter);
    }
}

TEST_F(AdvertControllerTest, TheRemoteSwitchIsTakenWholeOrReadAgain)
{
    struct Case {
        const char* raw; // nullptr: no value
        bool taken;
        bool activeAfter;
        int countAfter;
    };
    const Case cases[] = {
        {R"({"isNewAdvSystemActive": true, "newCountOfActionsBeforeADV": 5})", true, true, 5},
        {R"({"isNewAdvSystemActive": "TRUE", "newCountOfActionsBeforeADV": "5"})", true, true, 5},
        {R"({"newCountOfActionsBeforeADV": 7})", true, false, 7},
        {R"({"isNewAdvSystemActive": true})", false, false, 60},
        {R"({"isNewAdvSystemActive": true, "newCountOfActionsBeforeADV": "x"})", false, false, 60},
        {R"({"isNewAdvSystemActive": true, "newCountOfActionsBeforeADV": 1099511627776})", false, false, 60},
        {R"({"isNewAdvSystemActive": "yes", "newCountOfActionsBeforeADV": 5})", false, false, 60},
        {"5", false, false, 60},
        {nullptr, false, false, 60},
    };
    auto switches = std::make_shared<FakeRemoteSwitches>();
    RemoteSwitches::setCurrent(switches);
    AdvertController* controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw ? c.raw : "no value");
        // The controller was built once, before the loop, and may have read the switch by then.
        // Values, loaded flag and list of reads are all cleared here, so each case starts unread
        // with the defaults.
        AdvertController::isNewAdvSystemActive = false;
        AdvertController::countOfActionsBeforeADV = 60;
        AdvertController::doesInfoWereLoaded = false;
        switches->reads.clear();
        switches->hold = false;
        if (c.raw)
            switches->answer("ADV", c.raw);
        else
            switches->fail("ADV");
        controller->loadADVPriority();
        // The answer is worked on away from the main thread. Waiting for the workers first and
        // stepping afterwards makes sure that the result has been handed over before it is
        // checked.
        engine_->workers().waitIdle();
        step(2);
        EXPECT_EQ(AdvertController::doesInfoWereLoaded, c.taken);
        EXPECT_EQ(AdvertController::isNewAdvSystemActive, c.activeAfter);
        EXPECT_EQ(AdvertController::countOfActionsBeforeADV, c.countAfter);
        controller->loadADVPriority(); // the next scene load
        engine_->workers().waitIdle();
        step(2);
        // A switch that was taken is not asked for again, so two calls make one read. A refused or
        // failed one leaves the loaded flag down, and the second call reads once more.
        EXPECT_EQ(switches->reads.size(), c.taken ? 1u : 2u);
    }
    RemoteSwitches::setCurrent(nullptr);
}

TEST_F(AdvertControllerTest, BlockedTapsDoNotCountAndTheBlocksEndWithTheirButtons)
{
    AdvertController* controller = makeController();
    auto* fast = element("Fast");
    fast->addComponent<engine::Button>();
    fast->addComponent<FastClickingBlocking>();
    auto* counter = element("Counter");
    counter->addComponent<engine::Button>();
    counter->addComponent<AdvCounterDisabler>();
    step();

    fast->getComponent<engine::Button>()->click();
    tap(*controller, 1);
    EXPECT_EQ(controller->actionsMaded, 0);
    // Six frames are 0.6 s, just past the half second for which a fast click blocks the counting.
    step(6);
    tap(*controller, 1);
    EXPECT_EQ(controller->actionsMaded, 1) << "the block is over after 0.5 s";

    counter->getComponent<engine::Button>()->click();
    tap(*controller, 1);
    EXPECT_EQ(controller->actionsMaded, 1);
    step(3);
    tap(*controller, 1);
    EXPECT_EQ(controller->actionsMaded, 2);

    // Both blocks are raised again and their owners go before the time is up, one hidden and one
    // destroyed. Neither can finish its own wait then, so the static flags must be restored as
    // they go; otherwise taps would stay uncounted from here on.
    fast->getComponent<engine::Button>()->click();
    counter->getComponent<engine::Button>()->click();
    fast->setActive(false);
    engine::Object::destroy(counter);
    step();
    EXPECT_FALSE(FastClickingBlocking::isFastClickingOn) << "a hidden blocker releases its block";
    EXPECT_TRUE(AdvertController::canCountActions) << "a destroyed disabler raises the flag";
}

} // namespace
