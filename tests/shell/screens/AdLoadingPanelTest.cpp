/*
 * Runs the ad loading panel through its 45 seconds and checks its text in each language. The panel
 * is built inactive, and activating it starts the countdown, with frames of a tenth of a second
 * standing in for real time. The second test skips the timing and calls the text method directly.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/screens/AdLoadingPanelController.h"

namespace {

class AdLoadingPanelTest : public ShellTest {
protected:
    // A loading panel, inactive, with its text, arrow and close button.
    AdLoadingPanelController* makePanel()
    {
        panel_ = element("Loading");
        // Hidden while its parts are assigned, so the countdown cannot start before the text,
        // arrow and closer are in place.
        panel_->setActive(false);
        auto* controller = panel_->addComponent<AdLoadingPanelController>();
        controller->description = element("Description", panel_)->addComponent<engine::Text>();
        controller->arrow = element("Arrow", panel_)->handle();
        controller->closer = element("Closer", panel_)->addComponent<engine::Button>();
        return controller;
    }
    std::string text() const { return panel_->find("Description")->getComponent<engine::Text>()->text; }
    bool arrowShown() const { return panel_->find("Arrow")->activeSelf(); }

    engine::GameObject* panel_ = nullptr;
};

TEST_F(AdLoadingPanelTest, CountsDownFromTenShowsTheArrowFromTheTenthSecondAndClosesAt45)
{
    makePanel();
    panel_->setActive(true);
    step();
    EXPECT_EQ(text(), "The ad is loading, please wait (10)");
    EXPECT_FALSE(arrowShown());
    // With the step above this makes 91 frames. Nine whole seconds are gone, so 10 - 9 = 1 is
    // shown. Ten more frames pass the tenth second, where the number goes and the arrow comes.
    step(90); // 9.1 s
    EXPECT_EQ(text(), "The ad is loading, please wait (1)");
    EXPECT_FALSE(arrowShown());
    step(10);
    EXPECT_EQ(text(), "The ad is loading, please wait");
    EXPECT_TRUE(arrowShown());
    step(340); // 44.1 s
    EXPECT_TRUE(panel_->activeSelf());
    step(10);
    EXPECT_FALSE(panel_->activeSelf()) << "closed at 45 s";

    // Opening the panel again must reset both the elapsed time and the arrow, as the object is
    // reused and not rebuilt.
    panel_->setActive(true);
    step();
    EXPECT_EQ(text(), "The ad is loading, please wait (10)") << "the countdown restarts";
    EXPECT_FALSE(arrowShown());
    panel_->find("Closer")->getComponent<engine::Button>()->click();
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(AdLoadingPanelTest, TheTextFollowsTheLanguage)
{
    const std::pair<int, std::string> cases[] = {
        {0, "The ad is loading, please wait"},
        {1, "Реклама загружается, пожалуйста, подождите"},
        {2, "Реклама завантажується, будь ласка, зачекайте"},
        {3, ""},
    };
    AdLoadingPanelController* controller = makePanel();
    for (const auto& [language, expected] : cases) {
        // One controller serves all the cases, so the language has to be looked up at each call
        // and not remembered from the first. A language without a text leaves only the number, or
        // nothing.
        engine::Preferences::instance().setInt("language", language);
        controller->setDescription(4, true);
        EXPECT_EQ(text(), expected.empty() ? " (4)" : expected + " (4)");
        controller->setDescription(4, false);
        EXPECT_EQ(text(), expected);
    }
}

} // namespace
