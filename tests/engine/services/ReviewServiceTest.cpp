/*
 * The service is driven by hand through update, which answers requests and counts down launches.
 * Callbacks write into locals, so a test can see both whether and when they ran. Settings are
 * process-wide, so the fixture clears the failure mode after each test.
 */
#include "engine/services/ReviewService.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <optional>

using engine::ReviewService;
using engine::Settings;

namespace {

class ReviewServiceTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::clear(); }

    // One request, answered by the next update.
    static std::pair<std::optional<ReviewService::ReviewInfo>, int> request(ReviewService& service)
    {
        // No answer expected here has code -1, so finding it after the call means the callback has
        // not run yet.
        std::pair<std::optional<ReviewService::ReviewInfo>, int> answer{std::nullopt, -1};
        service.requestReviewFlow(nullptr, [&answer](std::optional<ReviewService::ReviewInfo> info, int code) {
            answer = {info, code};
        });
        EXPECT_EQ(answer.second, -1) << "never answered in the asking frame";
        service.update(0.0f);
        return answer;
    }
};

TEST_F(ReviewServiceTest, ARequestSucceedsInTheNextFrameOrFailsWithCodeOne)
{
    ReviewService service;
    auto [info, code] = request(service);
    EXPECT_TRUE(info.has_value());
    EXPECT_EQ(code, 0);

    // Set on a service already in use: the mode is taken up by the next request, not fixed at
    // construction.
    Settings::set("review.mode", "fail");
    auto [noInfo, failure] = request(service);
    EXPECT_FALSE(noInfo.has_value());
    EXPECT_EQ(failure, 1);
}

TEST_F(ReviewServiceTest, ALaunchShowsTheNoticeForThreeSecondsThenCompletesUnlessItsOwnerWent)
{
    ReviewService service;
    int done = 0;
    int doneOfGone = 0;
    bool alive = true;
    service.launchReviewFlow({}, nullptr, [&done] { ++done; });
    service.launchReviewFlow({}, [&alive] { return alive; }, [&doneOfGone] { ++doneOfGone; });
    EXPECT_TRUE(service.noticeShown());
    // The owner was alive at launch, so its callback is dropped only if the check is made later.
    alive = false;
    // Eleven frames of 0.25 s make 2.75 s, just short of the end; the twelfth reaches exactly 3 s.
    for (int frame = 0; frame < 11; ++frame)
        service.update(0.25f);
    EXPECT_TRUE(service.noticeShown());
    EXPECT_EQ(done, 0);
    service.update(0.25f);
    EXPECT_FALSE(service.noticeShown());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneOfGone, 0);
    // A finished launch must not complete a second time.
    service.update(5.0f);
    EXPECT_EQ(done, 1);
}

} // namespace
