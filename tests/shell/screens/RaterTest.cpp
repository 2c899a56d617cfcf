/*
 * Runs the rating prompt against a counted number of player actions and checks when its panel
 * opens after each answer. act supplies frames with a changed "NormalActions", press clicks an
 * answer, and a replaced link opener records addresses in opened_ instead of opening them.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "shell/screens/Rater.h"

#include <string>
#include <vector>

namespace {

class RaterTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The callback holds this fixture's pointer, so TearDown has to take it out before the
        // fixture is gone.
        engine::LinkOpener::setOpener([this](const std::string& url) { opened_.push_back(url); });
        panel_ = element("RatePanel");
        panel_->setActive(false);
        rater_ = element("Rater")->addComponent<Rater>();
        rater_->ratePanel = panel_->handle();
        rater_->rate = element("rate")->addComponent<engine::Button>();
        rater_->later = element("later")->addComponent<engine::Button>();
        rater_->never = element("never")->addComponent<engine::Button>();
        step();
    }
    void TearDown() override
    {
        engine::LinkOpener::setOpener(nullptr);
        ShellTest::TearDown();
    }
    // `frames` frames, each with a change of "NormalActions".
    void act(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Preferences::instance().increment("NormalActions", 3);
            step();
        }
    }
    // The three buttons are not children of the panel, so they can be found by name whether or not
    // it is open.
    void press(const char* name) { engine::GameObject::findActive(name)->getComponent<engine::Button>()->click(); }

    engine::GameObject* panel_ = nullptr;
    Rater* rater_ = nullptr;
    std::vector<std::string> opened_;
};

TEST_F(RaterTest, ThePromptComesBackAfterLaterAndRateButNeverAfterNever)
{
    // Each wait is tested one action short and then completed: 59 + 1 = 60 for the first prompt,
    // 79 + 1 = 80 after "later" and 499 + 1 = 500 after "rate". The count begins again with each
    // answer.
    act(59);
    step(5);
    EXPECT_FALSE(panel_->activeSelf()) << "frames without a change count nothing";
    act(1);
    EXPECT_TRUE(panel_->activeSelf());

    press("later");
    EXPECT_FALSE(panel_->activeSelf());
    act(79);
    EXPECT_FALSE(panel_->activeSelf());
    act(1);
    EXPECT_TRUE(panel_->activeSelf());

    press("rate");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "https://store.example/details?id=" + Rater::AppID);
    act(499);
    EXPECT_FALSE(panel_->activeSelf());
    act(1);
    EXPECT_TRUE(panel_->activeSelf());

    press("never");
    EXPECT_EQ(pref("NeverRate"), 1);
    // 600 actions are more than the longest wait above, so the panel would have opened if "never"
    // only postponed it.
    act(600);
    EXPECT_FALSE(panel_->activeSelf());
}

} // namespace
