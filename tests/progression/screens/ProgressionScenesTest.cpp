/*
 * Plays the match and price game scenes by taps and timed steps, then reads the results back from
 * the preferences and the canvas. Tests seed the preferences before they load a scene, since the
 * gold checks compare with the seeded amount. The match outcome and the prices are not fixed, so
 * the checks adapt to the recorded result or test ranges. Step counts matter: a match pays between
 * its 40th and 50th step, and the early exit test relies on that.
 */
#include "support/GameSceneTest.h"

#include "progression/screens/ExpensiveSkinsGeneratorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The match and the price game as scenes of their own, opened from the play
// layout's buttons and left by their own back buttons.
class ProgressionScenesTest : public GameSceneTest {
protected:
    // The ASSERT needs a void function, and a mismatch ends this helper only, not the calling
    // test.
    void openFromPlayLayout(const std::string& button, const std::string& scene)
    {
        load("test_menu_play");
        tap("Canvas/Play/" + button);
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), scene);
    }
    // Gives null both when the path finds nothing and when the object there has no Image.
    engine::Image* imageAt(const std::string& path)
    {
        engine::GameObject* object = find(path);
        return object ? object->getComponent<engine::Image>() : nullptr;
    }
};

TEST_F(ProgressionScenesTest, TheMatchPaysOnceAtTheEndOfItsLoadingAndLeadsBack)
{
    // The results rows are searched for this name below.
    prefs().setString("UserNickName", "Ace");
    prefs().setFloat("gold", 10.0f);
    openFromPlayLayout("PlayButton", "Play");
    step(40); // the loading routine has run for about 4 s
    EXPECT_EQ(prefs().getInt("matches_played", 0), 0) << "nothing is paid before the loaders end";
    EXPECT_TRUE(active("Canvas/LoadingCanvas"));
    // At about 0.1 s a step, this brings the match to about 5 s, past the end of the loaders.
    step(10);
    ASSERT_EQ(prefs().getInt("matches_played", 0), 1);
    EXPECT_FALSE(active("Canvas/LoadingCanvas"));
    EXPECT_TRUE(active("Canvas/ResultsCanvas"));

    // Either outcome is valid, so the recorded one selects the expected values from here on.
    const bool won = prefs().getInt("matches_won", 0) == 1;
    EXPECT_EQ(prefs().getInt("matches_lost", 0), won ? 0 : 1);
    const float gold = prefs().getFloat("gold") - 10.0f, coins = prefs().getFloat("coins", 0.0f);
    // The ranges overlap: 5 to 7 gold or 30 to 34 coins fits both a win and a loss, so the amounts
    // alone can't tell the outcome.
    EXPECT_GE(gold, won ? 5.0f : 2.0f);
    EXPECT_LE(gold, won ? 14.0f : 7.0f);
    EXPECT_GE(coins, won ? 30.0f : 10.0f);
    EXPECT_LE(coins, won ? 78.0f : 34.0f);
    EXPECT_EQ(active("Canvas/ResultsCanvas/Reward/WinBonus"), won);
    EXPECT_EQ(textAt(won ? "Canvas/ResultsCanvas/CTtop/Result" : "Canvas/ResultsCanvas/Ttop/Result"), "Victory")
        << "side s by default";

    // The player's row on side s is highlighted, and the losing header draws
    // its dimmed colour without a picture.
    int highlighted = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string row = "Canvas/ResultsCanvas/Row_s" + std::to_string(i);
        if (textAt(row + "/Name") == "Ace") {
            ++highlighted;
            EXPECT_FLOAT_EQ(imageAt(row)->color.a, 25 / 255.0f);
        }
    }
    EXPECT_EQ(highlighted, 1);
    // The header opposite the one that reads "Victory" above.
    engine::Image* loser = imageAt(won ? "Canvas/ResultsCanvas/Ttop" : "Canvas/ResultsCanvas/CTtop");
    EXPECT_EQ(loser->sprite(), nullptr);
    EXPECT_FALSE(loser->pictureMissing()) << "drawn as a plain rectangle";
    EXPECT_FLOAT_EQ(loser->color.a, 25 / 255.0f);

    step(100);
    EXPECT_EQ(prefs().getInt("matches_played", 0), 1) << "one reward per match";
    tap("Canvas/ResultsCanvas/Back");
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
    expectNoErrors();
}

// The 30 steps after leaving bring the total to 60, more than the 50 a match needs to pay, so a
// loading routine that outlived its scene would show up here.
TEST_F(ProgressionScenesTest, LeavingTheMatchEarlyPaysNothing)
{
    prefs().setFloat("gold", 10.0f);
    load("Play");
    step(30);
    load("test_menu_play");
    step(30);
    EXPECT_EQ(prefs().getInt("matches_played", 0), 0);
    EXPECT_FLOAT_EQ(prefs().getFloat("gold"), 10.0f);
}

TEST_F(ProgressionScenesTest, ThreePriceRoundsArePaidIntoGoldByTheBackButton)
{
    prefs().setFloat("gold", 7.0f);
    openFromPlayLayout("PriceGameButton", "PriceGame");
    const std::string panel = "Canvas/GenerationPanel/";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_FALSE(active("Canvas/PlayAgain"));
        // Rounds 0, 1 and 2 pick cards 0, 1 and 2, so the pick is tried on different cards.
        tap(panel + "Card" + std::to_string(round) + "/Select");
        // The set merges equal prices, so a size of 4 proves that all of them differ.
        std::set<std::string> prices;
        for (int card = 0; card < 4; ++card) {
            const std::string path = panel + "Card" + std::to_string(card);
            EXPECT_FALSE(active(path + "/Select")) << "one pick per round";
            EXPECT_TRUE(active(path + "/Price"));
            prices.insert(textAt(path + "/Price"));
        }
        EXPECT_EQ(prices.size(), 4u) << "four different prices";
        ASSERT_TRUE(active("Canvas/PlayAgain"));
        tap("Canvas/PlayAgain");
        EXPECT_TRUE(active(panel + "Card0/Select")) << "a new round";
    }
    EXPECT_EQ(textAt("Canvas/Statistics/Rounds"), "Rounds played: <color=#6568F6>3</color>");
    EXPECT_EQ(find("Canvas/History/Lines")->children().size(), 3u);

    // Read before Back leaves the scene that holds the controller.
    const float won = find("Canvas/Game")->getComponent<ExpensiveSkinsGeneratorController>()->wonCount;
    EXPECT_GE(won, 0.0f);
    tap("Canvas/Top/Back");
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
    EXPECT_NEAR(prefs().getFloat("gold"), 7.0f + won, 0.005f);
    expectNoErrors();
}

// The words that the side picker and the reward copy from the scene are
// localized before they are copied.
TEST_F(ProgressionScenesTest, TheSideNameAndTheRewardWordsFollowThePlayersLanguage)
{
    prefs().setInt("language", 1);
    load("test_menu_play");
    EXPECT_EQ(textAt("Canvas/Play/SidePicker/SideText"), "Защитники");

    load("Play");
    step(50);
    ASSERT_EQ(prefs().getInt("matches_played", 0), 1);
    const bool won = prefs().getInt("matches_won", 0) == 1;
    EXPECT_EQ(textAt(won ? "Canvas/ResultsCanvas/CTtop/Result" : "Canvas/ResultsCanvas/Ttop/Result"), "Победа");
    // rfind with position 0 tests for a prefix; the amount after it varies with the match.
    EXPECT_EQ(textAt("Canvas/ResultsCanvas/Reward/GoldLine").rfind("Золото: +", 0), 0u)
        << textAt("Canvas/ResultsCanvas/Reward/GoldLine");
}
