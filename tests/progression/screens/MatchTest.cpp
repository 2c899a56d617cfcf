/*
 * Plays the match result screen with scripted random draws and checks the scoreboard, the loading
 * phase and the reward paid when it ends. teams() writes the draws for both sides, a test may
 * append those of the reward, and scene() builds the screen and activates it. The script has to be
 * installed before scene(), since activation starts the match. Draws are used up in order, so the
 * script must follow the sequence in which the screen asks for them.
 */
#include "support/ScreensTest.h"

#include "progression/screens/PlayGeneration.h"
#include "progression/screens/ProgressionScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Preferences;

namespace {

class MatchTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
        Preferences::instance().setString("UserNickName", "Me");
    }
    void TearDown() override
    {
        // The random source is shared by the whole process, so it is reseeded rather than left as
        // this test set it.
        engine::RandomSource::system().seed(1);
        ScreensTest::TearDown();
    }
    // The draws of two teams whose every player has `kills`; the bots of
    // side "t" take name index `tName`.
    static std::vector<double> teams(int tKills, int ctKills, int tName = 0)
    {
        // Six draws for each player of side "t", then side "ct", where the third player (i == 2)
        // gets no name draw: that row is the user's and shows the nickname. That makes 30 + 29 =
        // 59 draws; one too many or too few would shift every later value.
        std::vector<double> script;
        for (int i = 0; i < 5; ++i)
            script.insert(script.end(), {double(tKills), double(tName), 1, 2, 3, 40});
        for (int i = 0; i < 5; ++i) {
            script.push_back(ctKills);
            if (i != 2)
                script.push_back(0);
            script.insert(script.end(), {1, 2, 3, double(50 + i)});
        }
        return script;
    }
    PlayGeneration* scene()
    {
        engine::GameObject* root = element("match");
        // Inactive while it is wired, so the component does not start with empty handles.
        root->setActive(false);
        auto* match = root->addComponent<PlayGeneration>();
        // The second name equals the user's nickname, so name index 1 makes a bot that shares it.
        match->namesList = {"Fragger", "Me"};
        auto text = [&](const std::string& name) {
            return engine::Handle<engine::Text>(element(name, root)->addComponent<engine::Text>());
        };
        for (int i = 0; i < 10; ++i) {
            match->names.push_back(text("name" + std::to_string(i)));
            match->kills.push_back(text("kills" + std::to_string(i)));
            match->backs.push_back(
                engine::Handle<engine::Image>(element("back" + std::to_string(i), root)->addComponent<engine::Image>()));
        }
        for (int i = 0; i < 5; ++i)
            match->loaders.push_back(engine::Handle<engine::Image>(
                element("loader" + std::to_string(i), root)->addComponent<engine::Image>()));
        match->ctScore = text("ctScore");
        match->tscore = text("tscore");
        match->ctWin = text("ctWin");
        match->tWin = text("tWin");
        match->winnerText = text("winnerText");
        // The result texts of both sides are filled from these two, so distinct words show which
        // side got which.
        match->winnerText->text = "WIN";
        match->loseText = text("loseText");
        match->loseText->text = "LOSS";
        match->firstGold = text("firstGold");
        match->winCoin = text("winCoin");
        loading_ = element("loading", root);
        results_ = element("results", root);
        results_->setActive(false);
        match->loadingCanvas = loading_->handle();
        match->resultsCanvas = results_->handle();
        root->setActive(true);
        return match;
    }
    // A missing key reads as 0 here; where the difference matters, hasKey is needed.
    static int pref(const std::string& key) { return Preferences::instance().getInt(key, 0); }
    static float money(const std::string& key) { return Preferences::instance().getFloat(key, 0.0f); }

    engine::GameObject* loading_ = nullptr;
    engine::GameObject* results_ = nullptr;
};

} // namespace

TEST_F(MatchTest, ATieGoesToSideSAndTheRewardComesOnlyAtTheEndOfTheLoading)
{
    // Five players with 24 kills give 120 a side. The tie is broken by one extra kill for side s,
    // hence 121 to 120 and 25 in the first row.
    std::vector<double> script = teams(24, 24, 1);
    script.insert(script.end(), {14, 29, 49, 10}); // the reward's largest draws
    engine::RandomSource::system().script(script);
    PlayGeneration* match = scene();
    step(1);
    EXPECT_EQ(match->ctkills, 121);
    EXPECT_EQ(match->tkills, 120);
    EXPECT_EQ(match->ctScore->text, "121");
    EXPECT_EQ(match->tscore->text, "120");
    EXPECT_EQ(match->kills[0]->text, "25") << "one more kill on the first-filled player of side s";
    EXPECT_EQ(match->names[2]->text, "Me");
    EXPECT_FLOAT_EQ(match->backs[2]->color.a, 25.0f / 255.0f) << "the player's row is highlighted";
    EXPECT_FLOAT_EQ(match->backs[5]->color.a, 25.0f / 255.0f) << "so is a bot named like the player";
    EXPECT_FLOAT_EQ(match->backs[0]->color.a, 1.0f);
    EXPECT_FALSE(match->names[2]->supportRichText);

    step(44); // 4.5 s after the start
    EXPECT_EQ(pref("matches_played"), 0) << "nothing is paid before the loading ends";
    EXPECT_TRUE(loading_->activeSelf());
    // A second call while the first loading still runs; it must not start another payout.
    match->AnimateLoading();
    step(2);
    EXPECT_FALSE(loading_->activeSelf());
    EXPECT_TRUE(results_->activeSelf());
    EXPECT_EQ(pref("matches_played"), 1);
    EXPECT_EQ(pref("matches_won"), 1) << "a player with no side plays on side s";
    EXPECT_EQ(money("gold"), 14.0f);
    // Two of the draws add up here, 29 + 49 = 78, while winCoin below shows only the 49.
    EXPECT_EQ(money("coins"), 78.0f);
    EXPECT_EQ(pref("currentrank"), 10);
    const std::string day = engine::Clock::dayText();
    EXPECT_EQ(money("gold" + day), 14.0f);
    EXPECT_EQ(money("coins" + day), 78.0f);
    EXPECT_EQ(match->firstGold->text, "+14");
    EXPECT_EQ(match->winCoin->text, "+49");
    EXPECT_EQ(match->ctWin->text, "WIN");
    EXPECT_EQ(match->tWin->text, "LOSS");

    // Steps are 0.1 s, so this is six seconds, longer than a whole loading: a second payout would
    // have shown by now.
    step(60);
    EXPECT_EQ(pref("matches_played"), 1) << "the call made while loading never pays twice";
}

TEST_F(MatchTest, LeavingBeforeTheEndPaysNothing)
{
    Preferences::instance().setString("side", "t");
    engine::RandomSource::system().script(teams(30, 10));
    PlayGeneration* match = scene();
    // Three seconds in, still loading. The 40 steps after the destruction pass the moment at which
    // the reward would have come.
    step(30);
    engine::Engine::current().world().destroy(match->gameObject());
    step(40);
    EXPECT_EQ(pref("matches_played"), 0);
    EXPECT_FALSE(Preferences::instance().hasKey("gold"));
}

TEST_F(MatchTest, ALossPaysTheLossRangeWithoutRankPoints)
{
    // With no side chosen the user plays on side s and loses 50 to 150. Only gold and coins are
    // drawn after a loss, so two values are enough.
    std::vector<double> script = teams(30, 10);
    script.insert(script.end(), {2, 10});
    engine::RandomSource::system().script(script);
    scene();
    step(50);
    EXPECT_EQ(pref("matches_lost"), 1);
    EXPECT_EQ(pref("matches_won"), 0);
    EXPECT_EQ(money("gold"), 2.0f);
    EXPECT_EQ(money("coins"), 10.0f);
    EXPECT_EQ(pref("currentrank"), 0);
}
