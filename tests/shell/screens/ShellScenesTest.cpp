/*
 * Loads the game's own scenes and plays through the shell as a player would: taps go through the
 * event system, frames run on the rig's engine, and results are read from the active scene, the
 * preferences and the prize database. Ads, opened links and remote switches are replaced by fakes
 * that the tests answer themselves. These replacements are global, so SetUp installs them before a
 * scene is loaded and TearDown takes them out again.
 */
#include "support/GameRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdService.h"
#include "engine/services/FakeAdService.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "shell/screens/AdvertController.h"
#include "shell/screens/BGSoundScript.h"
#include "shell/screens/FakeRemoteSwitches.h"
#include "shell/screens/GoldForJob.h"
#include "shell/screens/ReviewRequestManager.h"
#include "store/SaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The shell's prefabs as the game loads them: the long-lived services as the
// main menu places them, inside its canvas, and the panels in their test
// scenes, driven by taps through the hit test.
class ShellScenesTest : public ::testing::Test {
protected:
    // The static state is reset before the fake ad service goes in, and both happen before any
    // load, so the controllers start fresh and find the fake. The link opener only records
    // addresses, so no browser opens.
    void SetUp() override
    {
        engine::Log::setEchoToStderr(false);
        AdvertController::resetStatics();
        GoldForJob::resetStatics();
        ads_ = std::make_shared<engine::FakeAdService>();
        engine::AdService::setCurrent(ads_);
        engine::LinkOpener::setOpener([this](const std::string& url) { opened_.push_back(url); });
    }
    // The opener captures this fixture, so it must be removed before the fixture is gone. The
    // prize database is static as well, and a prize left in it would upset the count of keys in a
    // later test. The rig is a member and is destroyed after this method, so its engine is still
    // there during the resets.
    void TearDown() override
    {
        engine::LinkOpener::setOpener(nullptr);
        RemoteSwitches::setCurrent(nullptr);
        engine::AdService::setCurrent(nullptr);
        AdvertController::resetStatics();
        GoldForJob::resetStatics();
        handover::MainMenuRecyclerGrid::database.reset();
        engine::Log::setEchoToStderr(true);
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            rig_.engine().step(0.1f);
    }
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line.
    void tap(const std::string& path)
    {
        ASSERT_TRUE(engine::EventSystem::click(path)) << path;
        step();
    }
    // A path that does not exist also gives false. An expectation of false therefore cannot tell a
    // hidden object from a renamed one, so paths here must follow the prefabs.
    bool active(const std::string& path)
    {
        engine::GameObject* object = engine::SceneManager::activeScene()->find(path);
        return object && object->activeInHierarchy();
    }
    static engine::Preferences& prefs() { return engine::Preferences::instance(); }
    // The name check after three frames catches a load that failed and left the previous scene
    // active.
    void load(const std::string& scene)
    {
        engine::SceneManager::loadScene(scene);
        for (int i = 0; i < 3; ++i)
            rig_.engine().step(0.1f);
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), scene);
    }

    GameRig rig_;
    std::shared_ptr<engine::FakeAdService> ads_;
    std::vector<std::string> opened_;
};

TEST_F(ShellScenesTest, TheServicesOutliveTheMenuWithoutKeepingItsCanvas)
{
    load("SampleScene");
    AdvertController* adverts = AdvertController::instance.get();
    ASSERT_NE(adverts, nullptr);
    EXPECT_EQ(ads_->cached, (std::vector<int>{5, 1, 4})) << "the game's ads are initialised and cached";
    EXPECT_EQ(adverts->gameObject().parent(), nullptr) << "the services left the menu canvas";
    ASSERT_NE(ReviewRequestManager::current.get(), nullptr);
    ASSERT_NE(BGSoundScript::instance.get(), nullptr);

    load("test_core_basic");
    EXPECT_EQ(engine::GameObject::findActive("MainMenuCanvas"), nullptr) << "the menu is gone with its scene";
    EXPECT_EQ(AdvertController::instance.get(), adverts);
    EXPECT_NE(ReviewRequestManager::current.get(), nullptr);
    EXPECT_NE(BGSoundScript::instance.get(), nullptr);

    // The menu brings its own copy of the services each time it loads. The first instance has to
    // win: the pointer stays the same, and the copy's container ends up empty.
    load("SampleScene");
    EXPECT_EQ(AdvertController::instance.get(), adverts);
    engine::GameObject* container = engine::SceneManager::activeScene()->find("MainMenuCanvas/Panels/ShellServicesContainer/shellServices");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->childCount(), 0u) << "the menu's second copy of the services removed itself";
}

TEST_F(ShellScenesTest, TheBonusOffersPayGoldForAWatchedVideo)
{
    load("test_shell_bonus_offers");
    // The fake offers whatever kind of ad is set here. With a rewarded video ready the confirmed
    // offer shows it; with 0, further down, the offer leads to the loading panel.
    ads_->loaded = engine::AdService::RewardedVideo;
    tap("Canvas/bonusOffers/Window/GoldOffer");
    ASSERT_TRUE(active("Canvas/bonusOffers/Confirmation"));
    tap("Canvas/bonusOffers/Confirmation/Inner/Yes");
    ASSERT_EQ(ads_->shows.size(), 1u);
    EXPECT_EQ(ads_->shows[0].placement, "bonusGold");
    // The fake ad stays open until the test ends it. The gold is checked after the Completed
    // result and two more frames.
    ads_->finishLast(engine::AdService::Result::Completed);
    step(2);
    EXPECT_EQ(prefs().getFloat("gold", 0), 500.0f);
    EXPECT_FALSE(active("Canvas/bonusOffers"));

    // The window closed itself after paying, so it has to be opened again before the second offer
    // can be tapped.
    engine::SceneManager::activeScene()->find("Canvas/bonusOffers")->setActive(true);
    ads_->loaded = 0;
    tap("Canvas/bonusOffers/Window/CoinsOffer");
    EXPECT_TRUE(active("Canvas/bonusOffers/Loading"));
    EXPECT_EQ(engine::SceneManager::activeScene()->find("Canvas/bonusOffers/Loading/Box/Description")
                  ->getComponent<engine::Text>()->text,
              "The ad is loading, please wait (10)");
}

TEST_F(ShellScenesTest, ALuckyPrizeIsStoredFromItsTile)
{
    load("test_shell_lucky_prizes");
    ads_->loaded = engine::AdService::RewardedVideo;
    tap("Canvas/luckyPrizes/Offers/Lucky1");
    tap("Canvas/luckyPrizes/Confirmation/Inner/Yes");
    ASSERT_EQ(ads_->shows.size(), 1u);
    EXPECT_EQ(ads_->shows[0].placement, "fourthLuckAction");
    ads_->finishLast(engine::AdService::Result::Completed);
    step(2);
    // A missing key list becomes an empty one, so the size check reports it.
    std::vector<std::string> keys = handover::MainMenuRecyclerGrid::getDatabase().GetKeys().value_or(std::vector<std::string>{});
    ASSERT_EQ(keys.size(), 1u);
    const std::string& key = keys[0];
    // Either kind of prize is accepted, and only the end of the key is compared.
    EXPECT_TRUE(key.ends_with("chameleon_case") || key.ends_with("gift_case")) << key;
}

TEST_F(ShellScenesTest, TheRateTaskPaysOnceFromItsItem)
{
    auto switches = std::make_shared<FakeRemoteSwitches>();
    switches->answer("Bonuses/canshowplaybonus", "true");
    switches->answer("Bonuses/TG", "2");
    // The answers must be in place before the scene loads, because its tasks consult them while
    // starting.
    RemoteSwitches::setCurrent(switches);
    prefs().setInt("language", 2);
    load("test_shell_bonus_tasks");
    // Waits for the background work to finish first; the frames after it let the panels react to
    // the answers.
    rig_.engine().workers().waitIdle();
    step(2);
    EXPECT_FALSE(active("Canvas/bonusTasks/TgPanel"));
    EXPECT_FALSE(active("Canvas/bonusTasks/ChannelTask/item"));
    ASSERT_TRUE(active("Canvas/bonusTasks/RateTask/item"));
    tap("Canvas/bonusTasks/RateTask/item");
    EXPECT_EQ(prefs().getFloat("gold", 0), 1500.0f);
    EXPECT_FALSE(active("Canvas/bonusTasks/RateTask/item"));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(opened_[0].starts_with("https://store.example/details?id="));
}

TEST_F(ShellScenesTest, TheRatePromptOpensAfterSixtyChangesAndLaterClosesIt)
{
    load("test_shell_rate_prompt");
    // Each change gets its own frame, so the prompt sees the count rise step by step to 60.
    // Choosing later leaves NeedToRate at 80, which is 20 beyond the changes made here.
    for (int i = 0; i < 60; ++i) {
        prefs().increment("NormalActions");
        step();
    }
    ASSERT_TRUE(active("Canvas/ratePrompt/RatePanel"));
    tap("Canvas/ratePrompt/RatePanel/Window/later");
    EXPECT_FALSE(active("Canvas/ratePrompt/RatePanel"));
    EXPECT_EQ(prefs().getInt("NeedToRate", 0), 80);
}

} // namespace
