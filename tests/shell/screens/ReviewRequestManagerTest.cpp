/*
 * Checks that the review manager asks for a review once for each play-time mark passed and
 * remembers this in the "ReviewStatus" preference. A counting service stands in front of the local
 * one; it is installed before make creates a manager, whose first frame may already send requests.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/ReviewService.h"
#include "shell/screens/ReviewRequestManager.h"

#include <memory>

namespace {

// Counts the review requests and answers them as the local service does.
class CountingReviews : public engine::ReviewService {
public:
    int requests = 0;
    // The call is counted and then passed on to the base class, so the manager still gets its
    // answer and can go on to the launch.
    void requestReviewFlow(OwnerAlive owner, RequestCallback onAnswer) override
    {
        ++requests;
        ReviewService::requestReviewFlow(std::move(owner), std::move(onAnswer));
    }
};

class ReviewRequestManagerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // current is static, and a manager left in it from an earlier test could make the new one
        // take itself for a second copy.
        ReviewRequestManager::current = {};
        reviews_ = std::make_shared<CountingReviews>();
        engine::ReviewService::setCurrent(reviews_);
    }
    void TearDown() override
    {
        engine::ReviewService::setCurrent(nullptr);
        ReviewRequestManager::current = {};
        ShellTest::TearDown();
    }
    // The step runs the manager's first frame. A second copy has removed itself by the time this
    // returns, so its result must not be used.
    ReviewRequestManager* make(const std::string& name)
    {
        auto* manager = engine::GameObject::create(name)->addComponent<ReviewRequestManager>();
        step();
        return manager;
    }
    // One digit for each mark, turned from 0 to 1 once it has fired; nothing stored reads as
    // "000".
    static std::string status() { return engine::Preferences::instance().getString("ReviewStatus", "000"); }

    std::shared_ptr<CountingReviews> reviews_;
};

TEST_F(ReviewRequestManagerTest, EachMarkFiresOnceAndIsRemembered)
{
    // One second short of the 300 mark. The frame inside make does not reach it, and the eleven
    // that follow do.
    engine::Preferences::instance().setFloat("TotalPlayTime", 299.0f);
    make("Reviews");
    EXPECT_EQ(reviews_->requests, 0);
    step(11);
    EXPECT_EQ(reviews_->requests, 1);
    EXPECT_EQ(status(), "100");
    EXPECT_GE(engine::Preferences::instance().getFloat("TotalPlayTime", 0.0f), 300.0f);
    step(20);
    EXPECT_EQ(reviews_->requests, 1);

    make("Copy");
    EXPECT_EQ(engine::GameObject::findActive("Copy"), nullptr) << "a second copy removes itself";
    step(5);
    EXPECT_EQ(reviews_->requests, 1);
}

TEST_F(ReviewRequestManagerTest, MarksAlreadyPassedFireTogetherInTheFirstFrame)
{
    // 1000 lies beyond two of the marks but not the third, hence two requests in one frame and the
    // status "110".
    engine::Preferences::instance().setFloat("TotalPlayTime", 1000.0f);
    engine::Preferences::instance().setString("ReviewStatus", "000");
    make("Reviews");
    EXPECT_EQ(reviews_->requests, 2);
    EXPECT_EQ(status(), "110");
    step(3);
    EXPECT_TRUE(reviews_->noticeShown()) << "the launch follows each answered request";
}

} // namespace
