/*
 * Checks three ad services behind one interface: LocalAdService, which simulates loading and a
 * countdown panel, the plain AdService, and FakeAdService, where the test picks the outcome. With
 * the first two, show queues a result and a later update hands it to the callback, so the tests
 * step time by hand. A show reports once at most, and not at all if its owner has gone. Settings
 * are global and steer LocalAdService, so its fixture clears them after a test.
 */
#include "engine/services/AdService.h"
#include "engine/services/FakeAdService.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::AdService;
using engine::FakeAdService;
using engine::LocalAdService;
using engine::Settings;
using Result = AdService::Result;

namespace {

// Collects the results one show reports.
struct Results {
    std::vector<Result> seen;
    // The callback keeps a pointer to this object, so a Results must still exist whenever the
    // service delivers to it.
    AdService::ResultCallback callback()
    {
        return [this](Result result) { seen.push_back(result); };
    }
};

class LocalAdServiceTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::clear(); }

    // A service on the given settings, initialised with every type.
    std::unique_ptr<LocalAdService> make(std::vector<std::pair<std::string, std::string>> settings = {})
    {
        // Settings are written before the service is created and initialised. They stay until
        // TearDown, so a later make in the same test still sees them.
        for (auto& [key, value] : settings)
            Settings::set(key, value);
        auto ads = std::make_unique<LocalAdService>();
        ads->initialise("key", AdService::Interstitial | AdService::Banner | AdService::RewardedVideo);
        return ads;
    }
    // Runs frames of 0.25 s (exact in binary) for `seconds`.
    static void run(LocalAdService& ads, float seconds)
    {
        // A quarter has an exact float form, so the sum does not drift: 1.75 s is exactly seven
        // frames. A time that is not a multiple of 0.25 is rounded up to a whole frame.
        for (float passed = 0.0f; passed < seconds; passed += 0.25f)
            ads.update(0.25f);
    }
};

TEST_F(LocalAdServiceTest, TypesLoadTheirSecondsAfterCachingAndTheBannerOnlyWhenAllowed)
{
    auto ads = make();
    // Loading takes 2 s unless ads.loadSeconds says otherwise, so this stops one frame short of
    // it.
    run(*ads, 1.75f);
    EXPECT_FALSE(ads->isLoaded(AdService::Interstitial));
    run(*ads, 0.25f);
    EXPECT_TRUE(ads->isLoaded(AdService::Interstitial));
    EXPECT_TRUE(ads->isLoaded(AdService::RewardedVideo));
    // isLoaded takes a mask and needs all the named types to be ready; an empty mask counts as not
    // loaded.
    EXPECT_TRUE(ads->isLoaded(AdService::Interstitial | AdService::RewardedVideo));
    EXPECT_FALSE(ads->isLoaded(AdService::Banner)) << "the banner needs ads.banner";
    EXPECT_FALSE(ads->isLoaded(AdService::Interstitial | AdService::Banner));
    EXPECT_FALSE(ads->isLoaded(0));

    auto withBanner = make({{"ads.banner", "true"}, {"ads.loadSeconds", "0.5"}});
    run(*withBanner, 0.5f);
    EXPECT_TRUE(withBanner->isLoaded(AdService::Banner));
}

TEST_F(LocalAdServiceTest, EachShowReportsOnceInALaterFrameAndLoadsAgainAfterwards)
{
    struct Case {
        int style;
        float seconds; // the countdown of its panel
    };
    for (Case c : {Case{AdService::InterstitialStyle, 3.0f}, Case{AdService::RewardedVideoStyle, 5.0f}}) {
        SCOPED_TRACE(c.style);
        auto ads = make();
        run(*ads, 2.0f);
        Results results;
        ads->show(c.style, "shop", nullptr, results.callback());
        ASSERT_TRUE(ads->panel().has_value());
        EXPECT_EQ(ads->panel()->placement, "shop");
        int type = AdService::typeOfStyle(c.style);
        EXPECT_FALSE(ads->isLoaded(type)) << "a shown ad is used up";

        Results second;
        ads->show(c.style, "again", nullptr, second.callback());
        // This ends one frame before the panel's countdown does: at 2.75 s for the interstitial
        // and 4.75 s for the video. The second show is not queued behind the first; its Failed has
        // already arrived.
        run(*ads, c.seconds - 0.25f);
        EXPECT_TRUE(results.seen.empty());
        EXPECT_EQ(second.seen, std::vector<Result>{Result::Failed}) << "one panel at a time";

        run(*ads, 0.25f);
        EXPECT_FALSE(ads->panel().has_value()) << "the panel closes by itself";
        EXPECT_TRUE(results.seen.empty()) << "the result comes in the frame after";
        // No time needs to pass for delivery; the call to update alone hands over the result left
        // by the closing panel.
        ads->update(0.0f);
        EXPECT_EQ(results.seen, std::vector<Result>{Result::Completed});
        // Three seconds cover the 2 s of loading again, and also show that the result is not
        // repeated.
        run(*ads, 3.0f);
        EXPECT_EQ(results.seen.size(), 1u);
        EXPECT_TRUE(ads->isLoaded(type)) << "loaded again after the show";
    }
}

TEST_F(LocalAdServiceTest, ClosingThePanelEarlySkipsAVideoButCompletesAnInterstitial)
{
    for (auto [style, expected] : {std::pair{int(AdService::RewardedVideoStyle), Result::Skipped},
                                   std::pair{int(AdService::InterstitialStyle), Result::Completed}}) {
        auto ads = make();
        run(*ads, 2.0f);
        Results results;
        ads->show(style, "", nullptr, results.callback());
        run(*ads, 1.0f);
        ads->closePanel();
        EXPECT_FALSE(ads->panel().has_value());
        // Running well past both countdowns shows that closing early ends the show for good, with
        // no second result from the timer.
        run(*ads, 10.0f);
        EXPECT_EQ(results.seen, std::vector<Result>{expected});
    }
}

TEST_F(LocalAdServiceTest, ModesAndMissingAdsReportFailedAndNeverCallAGoneOwner)
{
    // In this mode nothing loads however long it runs. A show opens no panel, and its Failed still
    // waits for the next update.
    auto off = make({{"ads.mode", "off"}});
    run(*off, 5.0f);
    EXPECT_FALSE(off->isLoaded(AdService::Interstitial));
    Results nothingLoaded;
    off->show(AdService::RewardedVideoStyle, "", nullptr, nothingLoaded.callback());
    EXPECT_FALSE(off->panel().has_value());
    off->update(0.0f);
    EXPECT_EQ(nothingLoaded.seen, std::vector<Result>{Result::Failed});

    // Here ads load as usual, but showing them fails, which exercises the caller's path after a
    // positive isLoaded.
    auto failing = make({{"ads.mode", "failing"}});
    run(*failing, 2.0f);
    EXPECT_TRUE(failing->isLoaded(AdService::RewardedVideo));
    Results failed;
    failing->show(AdService::RewardedVideoStyle, "", nullptr, failed.callback());
    // Both failures are queued separately and arrive in the same update.
    failing->show(7, "", nullptr, failed.callback());
    failing->update(0.0f);
    EXPECT_EQ(failed.seen, (std::vector<Result>{Result::Failed, Result::Failed}));

    auto ads = make();
    run(*ads, 2.0f);
    bool alive = true;
    Results gone;
    // The third argument is asked when the result is due, not just at show, so an owner that goes
    // in between is not called.
    ads->show(AdService::InterstitialStyle, "", [&alive] { return alive; }, gone.callback());
    alive = false;
    run(*ads, 4.0f);
    EXPECT_TRUE(gone.seen.empty()) << "the owner went before the result";
    ads->show(AdService::InterstitialStyle, "", nullptr, nullptr);
    run(*ads, 4.0f); // an empty callback is fine
}

TEST_F(LocalAdServiceTest, TheBannerIsUpUntilHiddenAndTheKeyIsNeverLogged)
{
    engine::LogCapture capture;
    auto ads = make({{"ads.banner", "true"}});
    run(*ads, 2.0f);
    Results results;
    // A banner reports Completed in the next frame while it stays up; hiding it is a separate
    // step, after which a new one loads.
    ads->show(AdService::BannerStyle, "menu", nullptr, results.callback());
    EXPECT_TRUE(ads->bannerShown());
    EXPECT_FALSE(ads->panel().has_value()) << "a banner takes no taps";
    ads->update(0.0f);
    EXPECT_EQ(results.seen, std::vector<Result>{Result::Completed});
    ads->hideBanner();
    EXPECT_FALSE(ads->bannerShown());
    run(*ads, 2.0f);
    EXPECT_TRUE(ads->isLoaded(AdService::Banner));

    // An unknown mode is expected to log one warning. The capture began before the first service,
    // so the key search below covers everything logged in this test.
    Settings::set("ads.mode", "nonsense");
    LocalAdService other;
    other.initialise("secret-app-key", AdService::Interstitial);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    for (const auto& entry : capture.entries())
        EXPECT_EQ(entry.text.find("secret-app-key"), std::string::npos);
}

TEST(AdServiceTest, TheStandInReportsFailedAndACallbackThatThrowsStopsNoOther)
{
    AdService standIn;
    engine::LogCapture capture;
    Results results;
    EXPECT_FALSE(standIn.isLoaded(AdService::RewardedVideo));
    // The exception is caught inside update and logged, so the result queued after it is still
    // delivered.
    standIn.show(AdService::RewardedVideoStyle, "x", nullptr, [](Result) { throw std::runtime_error("boom"); });
    standIn.show(AdService::RewardedVideoStyle, "x", nullptr, results.callback());
    EXPECT_TRUE(results.seen.empty());
    standIn.update(0.0f);
    EXPECT_EQ(results.seen, std::vector<Result>{Result::Failed});
    EXPECT_TRUE(capture.hasFragment(engine::LogLevel::Error, "boom"));
}

TEST(FakeAdServiceTest, AShowEndsOnceWithTheResultTheTestChooses)
{
    FakeAdService ads;
    ads.loaded = AdService::RewardedVideo;
    EXPECT_TRUE(ads.isLoaded(AdService::RewardedVideo));
    EXPECT_FALSE(ads.isLoaded(AdService::RewardedVideo | AdService::Interstitial));
    Results first, second;
    ads.show(AdService::RewardedVideoStyle, "a", nullptr, first.callback());
    ads.show(AdService::RewardedVideoStyle, "b", nullptr, second.callback());
    // finish picks a show by its position in the order of calls and delivers at once, without
    // update. A show that has ended refuses a second result, so the next call returns false.
    EXPECT_TRUE(ads.finish(0, Result::Skipped));
    EXPECT_FALSE(ads.finish(0, Result::Completed));
    EXPECT_TRUE(ads.finishLastNow(Result::Completed));
    EXPECT_EQ(first.seen, std::vector<Result>{Result::Skipped});
    EXPECT_EQ(second.seen, std::vector<Result>{Result::Completed});
    EXPECT_EQ(ads.shows[1].placement, "b");
}

} // namespace
