/*
 * Plays the guess-the-dearest-skin game on a small price catalog: a frame deals four cards, a pick
 * is settled by the next frame, and the back button pays the collected win into the gold balance.
 * Picking the highest price wins the gap between the dearest and the cheapest card. Round
 * counters, animation flags and the error text are static, so they are shared between the panel,
 * the play-again button and the tests.
 */
#include "support/ScreensTest.h"

#include "handover/ErrorCheck.h"
#include "progression/screens/ExpensiveSkinsGeneratorController.h"
#include "progression/screens/PlayAgainController.h"
#include "progression/screens/ProgressionScreens.h"
#include "progression/screens/SingleExpItemController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Preferences;

namespace {

// Four different prices for four cards, so the deal must use every row and the spread is known in
// advance: 99 - 12.5 = 86.5.
const char* const kFourPrices = R"([
 {"Key":"akr","SkinName":"Worm","Price":"12.5","Collection":"origin","Rarity":"r"},
 {"Key":"m4","SkinName":"lizard","Price":"30","Collection":"origin","Rarity":"e"},
 {"Key":"awm","SkinName":"kings","Price":"45.75","Collection":"origin","Rarity":"l"},
 {"Key":"karambit","SkinName":"Gold","Price":"99","Collection":"origin","Rarity":"a"}
])";

class PriceGameTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
        // The error text is static and outlives the fixture, so it is cleared before and after
        // each test to keep one test's error out of the next.
        handover::ErrorCheck::errorText.clear();
    }
    void TearDown() override
    {
        handover::ErrorCheck::errorText.clear();
        ScreensTest::TearDown();
    }
    // Builds the panel while its root is inactive, so the controller does not start before its
    // four cards and its buttons are wired. Switching the root on at the end lets it start on a
    // complete tree. The caller still has to step a frame before cards are dealt.
    ExpensiveSkinsGeneratorController* game()
    {
        engine::GameObject* root = element("game");
        root->setActive(false);
        auto* controller = root->addComponent<ExpensiveSkinsGeneratorController>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* cardObject = element("card" + std::to_string(i), root);
            auto* card = cardObject->addComponent<SingleExpItemController>();
            card->select = engine::Handle<engine::Button>(element("select", cardObject)->addComponent<engine::Button>());
            card->price = engine::Handle<engine::Text>(element("price", cardObject)->addComponent<engine::Text>());
            controller->uiItems.push_back(engine::Handle<SingleExpItemController>(card));
        }
        again_ = element("again", root)->addComponent<engine::Button>();
        again_->gameObject().setActive(false);
        back_ = element("back", root)->addComponent<engine::Button>();
        controller->playAgainButton = engine::Handle<engine::Button>(again_);
        controller->back = engine::Handle<engine::Button>(back_);
        controller->countOfWon = engine::Handle<engine::Text>(element("won", root)->addComponent<engine::Text>());
        root->setActive(true);
        return controller;
    }
    // Finds the card by price, so a test need not know in which order the cards were dealt. The
    // exact float comparison holds because prices such as 99, 30 and 12.5 have exact binary
    // values. A price that no card carries clicks nothing.
    static void pick(ExpensiveSkinsGeneratorController* game, float price)
    {
        for (const auto& card : game->uiItems)
            if (card->gunItemSolid.Price == price)
                card->select->onClick.invoke("pick");
    }
    engine::Button* again_ = nullptr;
    engine::Button* back_ = nullptr;
};

} // namespace

TEST_F(PriceGameTest, AWinPaysTheSpreadLossesStopAtZeroAndBackPaysOnce)
{
    loadCatalog(kFourPrices);
    ExpensiveSkinsGeneratorController* controller = game();
    step(1);
    ASSERT_EQ(controller->generatedItems.size(), 4u);
    EXPECT_FLOAT_EQ(controller->maxPrice, 99.0f);
    EXPECT_FLOAT_EQ(controller->minPrice, 12.5f);

    // The dearest card wins. The tap on 30 that follows would be a loss, and must be ignored
    // because the round already has its pick: one round and one win are counted.
    pick(controller, 99.0f);
    pick(controller, 30.0f); // a second tap in the same frame
    step(1);
    EXPECT_FLOAT_EQ(controller->wonCount, 86.5f);
    EXPECT_EQ(ExpensiveSkinsGeneratorController::roundCount, 1);
    EXPECT_EQ(ExpensiveSkinsGeneratorController::winCount, 1);
    EXPECT_TRUE(again_->gameObject().activeSelf());
    // 86.5 is shown as 87, so a half rounds up; a formatter that rounds halves to even would print
    // 86.
    EXPECT_EQ(controller->countOfWon->text, "87") << "shown with no decimals";

    again_->onClick.invoke("again");
    step(1);
    // 30 is not the highest price, so this round is lost and the collected 86.5 drops to 0, not
    // below it.
    pick(controller, 30.0f);
    step(1);
    EXPECT_EQ(ExpensiveSkinsGeneratorController::loseCount, 1);
    EXPECT_FLOAT_EQ(controller->wonCount, 0.0f);

    again_->onClick.invoke("again");
    step(1);
    // Another win, so that there is something to pay out when leaving.
    pick(controller, 99.0f);
    step(1);
    EXPECT_FLOAT_EQ(controller->wonCount, 86.5f);
    back_->onClick.invoke("back");
    // A second tap on back must add nothing; paying twice would leave 173 in the balance.
    back_->onClick.invoke("back");
    EXPECT_FLOAT_EQ(Preferences::instance().getFloat("gold", 0.0f), 86.5f) << "paid once";
    // The payout also counts towards the day's gold total, kept under "gold" plus the day text.
    EXPECT_FLOAT_EQ(Preferences::instance().getFloat("gold" + engine::Clock::dayText(), 0.0f), 86.5f);
}

TEST_F(PriceGameTest, ThreeDistinctRowsShowTheErrorInsteadOfHanging)
{
    // Two rows cost 30, leaving three different prices for four cards. The deal cannot be
    // completed, so it must give up with the error "-1", no generated items and the card hidden,
    // rather than search on for a fourth price.
    loadCatalog(R"([
 {"Key":"akr","SkinName":"Worm","Price":"12.5","Collection":"origin","Rarity":"r"},
 {"Key":"m4","SkinName":"lizard","Price":"30","Collection":"origin","Rarity":"e"},
 {"Key":"awm","SkinName":"kings","Price":"30","Collection":"origin","Rarity":"l"},
 {"Key":"karambit","SkinName":"Gold","Price":"99","Collection":"origin","Rarity":"a"}
])");
    ExpensiveSkinsGeneratorController* controller = game();
    step(1);
    EXPECT_TRUE(controller->generatedItems.empty());
    EXPECT_EQ(handover::ErrorCheck::errorText, "-1");
    EXPECT_FALSE(controller->uiItems[0]->gameObject().activeSelf());
}

TEST_F(PriceGameTest, PlayAgainRestartsThePanelAndClearsThePendingFlags)
{
    engine::GameObject* panel = element("generation");
    auto* again = panel->addComponent<PlayAgainController>();
    engine::GameObject* button = element("again", panel);
    again->generationPanel = panel->handle();
    again->playAgainButton = button->handle();
    // Both flags are raised first, so that the checks below can see the restart lower them. The
    // handler is called directly and no frame runs, so its effects must be immediate.
    ExpensiveSkinsGeneratorController::shouldStartAnimation = true;
    ExpensiveSkinsGeneratorController::canShowPlayAgainButton = true;
    again->buttonClicked();
    // The panel ends up shown after its restart, while the button that started it is hidden.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(ExpensiveSkinsGeneratorController::shouldStartAnimation);
    EXPECT_FALSE(ExpensiveSkinsGeneratorController::canShowPlayAgainButton);
}
