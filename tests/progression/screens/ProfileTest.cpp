/*
 * Covers the profile screens, which meet in the preferences: registration writes the nickname, the
 * starting balances and the language, and the rank badge and statistics read their numbers from
 * there. The tests build small element trees, wire the public handles, step frames to start the
 * components and then act through clicks, flags or direct calls. Some displays refresh when shown,
 * the badge waits for a static flag, and the total time is written after a short delay.
 */
#include "support/ScreensTest.h"

#include "handover/ClickingController.h"
#include "progression/screens/ProgressionScreens.h"
#include "progression/screens/CircleController.h"
#include "progression/screens/MainMenuStatistic.h"
#include "progression/screens/Ranks.h"
#include "progression/screens/Register.h"
#include "progression/screens/StatisticTextForming.h"
#include "progression/screens/StatisticTimeController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::Preferences;

namespace {

class ProfileTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
    }
    void TearDown() override
    {
        // The system language and the random source are shared by the whole process, so a test's
        // language and scripted numbers are replaced here before the next test runs.
        setSystemLanguage("English");
        engine::RandomSource::system().seed(1);
        ScreensTest::TearDown();
    }
    // Changes just the language. Configuring replaces the whole configuration, so the current
    // paths are read back and passed in again; leaving one out would lose it for the rest of the
    // test.
    static void setSystemLanguage(const std::string& language)
    {
        engine::Application::Config config;
        config.contentPath = engine::Application::contentPath();
        config.generatedContentPath = engine::Application::generatedContentPath();
        auto roots = engine::Application::contentRoots();
        // The first two roots are taken to be the content and generated content paths copied
        // above; starting at 0 would list them again as extras.
        for (size_t i = 2; i < roots.size(); ++i)
            config.extraContentPaths.push_back(roots[i]);
        config.persistentDataPath = engine::Application::persistentDataPath();
        config.systemLanguage = language;
        engine::Application::configure(config);
    }
    // Builds the registration panel and keeps pointers to its parts for the tests. The panel
    // object carries a button of its own, which stands for a tap on the background. Register sits
    // on the root, not on the panel, so it stays active when the panel closes. Step frames before
    // using it, so that it has started.
    Register* panel()
    {
        engine::GameObject* root = element("profile");
        Register* reg = root->addComponent<Register>();
        panel_ = element("registerpanel", root);
        panel_->addComponent<engine::Button>();
        engine::GameObject* inputObject = element("input", panel_);
        input_ = inputObject->addComponent<engine::InputField>();
        save_ = element("save", panel_)->addComponent<engine::Button>();
        main_ = element("mainnickname", root)->addComponent<engine::Text>();
        reg->registerpanel = panel_->handle();
        reg->input = engine::Handle<engine::InputField>(input_);
        reg->save = engine::Handle<engine::Button>(save_);
        reg->mainnickname = engine::Handle<engine::Text>(main_);
        return reg;
    }
    void typeAndSave(const std::string& text)
    {
        input_->setText(text);
        save_->onClick.invoke("save");
    }
    // A missing key reads as 0, so an amount that was never stored looks the same as a zero one.
    static float pref(const std::string& key) { return Preferences::instance().getFloat(key, 0.0f); }

    engine::GameObject* panel_ = nullptr;
    engine::InputField* input_ = nullptr;
    engine::Button* save_ = nullptr;
    engine::Text* main_ = nullptr;
};

} // namespace

TEST_F(ProfileTest, TheFirstSavePaysExactlyTheStartingBalancesOnce)
{
    // Odd amounts left from before registration: the balances must end at exactly 300 and 100, so
    // the first save sets them instead of adding to them.
    Preferences::instance().setFloat("gold", 12.34f);
    Preferences::instance().setFloat("coins", 5000.0f);
    const std::string day = engine::Clock::dayText();
    Preferences::instance().setFloat("gold" + day, 10.0f);
    panel();
    step(2);
    ASSERT_TRUE(panel_->activeSelf()) << "no nickname yet: the panel is open";

    // Spaces alone are trimmed to nothing, which counts as no nickname: the panel stays open and
    // no key is written.
    typeAndSave("   ");
    EXPECT_TRUE(panel_->activeSelf()) << "an empty nickname is not saved";
    EXPECT_FALSE(Preferences::instance().hasKey("UserNickName"));

    // The two scripted numbers become the ids of the two saves below, 4242 for the first and 77
    // for the second.
    engine::RandomSource::system().script({4242, 77});
    typeAndSave("  Ace  ");
    EXPECT_EQ(Preferences::instance().getString("UserNickName"), "Ace");
    EXPECT_EQ(main_->text, "Ace");
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(pref("gold"), 300.0f);
    EXPECT_EQ(pref("coins"), 100.0f);
    // Unlike the balance, the day total is added to: 10 + 300 = 310. The coins had no day total,
    // so theirs is 0 + 100.
    EXPECT_EQ(pref("gold" + day), 310.0f);
    EXPECT_EQ(pref("coins" + day), 100.0f);
    EXPECT_EQ(Preferences::instance().getInt("your_id"), 4242);
    EXPECT_EQ(Preferences::instance().getInt("is_it_first_time_loading"), 1);
    EXPECT_EQ(Preferences::instance().getInt("revenge_count"), 1);
    EXPECT_EQ(Preferences::instance().getInt("vibration"), 1);

    // A balance that differs from the grant, so a second payment would show as a changed amount.
    Preferences::instance().setFloat("gold", 55.5f);
    typeAndSave("Ace2");
    EXPECT_EQ(pref("gold"), 55.5f) << "the grant is paid once";
    EXPECT_EQ(pref("coins"), 100.0f);
    EXPECT_EQ(Preferences::instance().getInt("your_id"), 77) << "a new id at every save";
    EXPECT_EQ(Preferences::instance().getString("UserNickName"), "Ace2");
}

TEST_F(ProfileTest, NicknamesArePlainCleanText)
{
    panel();
    step(2);
    EXPECT_EQ(input_->characterLimit, 20);
    // The control byte and the tab go, while the tags stay in the stored name; they do no harm to
    // the label because it has rich text switched off, as checked at the end.
    typeAndSave("<b>Ace</b>\x01\t");
    EXPECT_EQ(Preferences::instance().getString("UserNickName"), "<b>Ace</b>")
        << "control characters and outer space dropped, tags kept as typed";
    // The bytes 0xFF and 0xFE can never occur in valid UTF-8. They are removed and the text on
    // both sides is joined.
    typeAndSave("Ace\xff\xfe of spades");
    EXPECT_EQ(Preferences::instance().getString("UserNickName"), "Ace of spades") << "invalid bytes dropped";
    typeAndSave("Ace of spades, the one and only");
    // Twenty characters counting spaces and the comma, so the cut falls inside the word "one".
    EXPECT_EQ(Preferences::instance().getString("UserNickName"), "Ace of spades, the o") << "cut to 20";
    EXPECT_FALSE(main_->supportRichText) << "shown as typed, not as markup";
}

TEST_F(ProfileTest, TheSystemLanguagePresetsUntilTheFirstSave)
{
    struct Case {
        const char* system;
        int language;
    };
    const Case cases[] = {{"Ukrainian", 2}, {"Russian", 1}, {"German", 0}};
    for (const Case& c : cases) {
        setSystemLanguage(c.system);
        // Gives 1 for language 2, 0 for 1 and 1 for 0: always a value other than the expected one,
        // so the check cannot pass unless the preset overwrites it. German has no language of its
        // own here and falls back to 0.
        Preferences::instance().setInt("language", 1 - c.language % 2); // a choice made in the settings
        Register::checkLanguageOnFirstLaunch();
        EXPECT_EQ(Preferences::instance().getInt("language"), c.language) << c.system;
    }
    // The last case left language 0, so the 2 found after two frames must come from the panel's
    // own start, not from a direct call.
    setSystemLanguage("Ukrainian");
    panel();
    step(2);
    EXPECT_EQ(Preferences::instance().getInt("language"), 2) << "a start presets it";
    typeAndSave("Ace");
    // The system language is still Ukrainian, so a preset that ignored the stored nickname would
    // turn this back to 2.
    Preferences::instance().setInt("language", 0);
    Register::checkLanguageOnFirstLaunch();
    EXPECT_EQ(Preferences::instance().getInt("language"), 0) << "left to the settings once registered";
}

TEST_F(ProfileTest, CancelClosesOnlyOnceRegistered)
{
    Register* reg = panel();
    step(2);
    // A tap on the background asks to close the panel, which is refused while no nickname is
    // stored.
    panel_->getComponent<engine::Button>()->onClick.invoke("background");
    EXPECT_TRUE(panel_->activeSelf());
    // Stores the name directly, without the save button: cancel goes by the stored nickname, not
    // by a save made in this panel.
    Preferences::instance().setString("UserNickName", "Ace");
    reg->cancel();
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(ProfileTest, TheRankBadgeFollowsThePointsAndTheClickerFlag)
{
    engine::GameObject* root = element("rank");
    Ranks* ranks = root->addComponent<Ranks>();
    auto* name = element("name", root)->addComponent<engine::Text>();
    auto* points = element("points", root)->addComponent<engine::Text>();
    auto* emblem = element("emblem", root)->addComponent<engine::Image>();
    ranks->ranknameTEXT = engine::Handle<engine::Text>(name);
    ranks->mmrcoutTEXT = engine::Handle<engine::Text>(points);
    ranks->mainrankIMAGE = engine::Handle<engine::Image>(emblem);
    step(2);
    // With no points stored the badge shows the lowest rank and 0.
    EXPECT_EQ(name->text, "Bronze |");
    EXPECT_EQ(points->text, "MMR: 0");
    ASSERT_NE(emblem->sprite(), nullptr);
    // Kept to show later that the emblem changes along with the rank name.
    auto first = emblem->sprite();

    Preferences::instance().setInt("currentrank", 2121);
    step();
    EXPECT_EQ(name->text, "Bronze |") << "no redraw without the flag";
    // The flag is static and is lowered by the badge on the next frame, so one raise gives one
    // redraw.
    handover::ClickingController::need_to_update_mmr = true;
    step();
    EXPECT_FALSE(handover::ClickingController::need_to_update_mmr);
    EXPECT_EQ(name->text, "The Lengend");
    EXPECT_NE(emblem->sprite(), first);

    // checkRank is called directly, with no flag or frame. No rank matches a negative value, so
    // the old name stays while the points line still shows -3.
    Preferences::instance().setInt("currentrank", -3);
    ranks->checkRank();
    EXPECT_EQ(name->text, "The Lengend") << "a negative value keeps the rank";
    EXPECT_EQ(points->text, "MMR: -3");
}

TEST_F(ProfileTest, StatisticsPanelLinesRingsAndTime)
{
    Preferences& preferences = Preferences::instance();
    preferences.setInt("matches_played", 8);
    preferences.setInt("matches_won", 1);
    preferences.setInt("matches_lost", 7);
    preferences.setInt("cases_opened", 3);
    preferences.setInt("language", 0);
    preferences.setFloat("TotalGameTime", 7380.0f);

    engine::GameObject* root = element("stats");
    auto* panel = root->addComponent<MainMenuStatistic>();
    auto* played = element("played", root)->addComponent<engine::Text>();
    auto* rate = element("rate", root)->addComponent<engine::Text>();
    panel->played = engine::Handle<engine::Text>(played);
    panel->wonRate = engine::Handle<engine::Text>(rate);

    engine::GameObject* lineObject = element("line", root);
    // The line and the ring are hidden while they are set up, because their components write their
    // texts when shown; the type and the keys must be in place by then.
    lineObject->setActive(false);
    auto* line = lineObject->addComponent<engine::Text>();
    line->text = "unchanged";
    lineObject->addComponent<StatisticTextForming>()->type = "w";

    engine::GameObject* ringObject = element("ring", root);
    ringObject->setActive(false);
    auto* ring = ringObject->addComponent<CircleController>();
    auto* fill = element("fill", ringObject)->addComponent<engine::Image>();
    auto* percents = element("percents", ringObject)->addComponent<engine::Text>();
    // The ring shows the second value's share of both: 1 / (7 + 1) = 0.125, printed as 12.50 and
    // used as the fill amount.
    ring->first_item_key = "matches_lost";
    ring->second_item_key = "matches_won";
    ring->progressBar = engine::Handle<engine::Image>(fill);
    ring->percents_text = engine::Handle<engine::Text>(percents);

    engine::GameObject* timeObject = element("time", root);
    auto* time = timeObject->addComponent<engine::Text>();
    timeObject->addComponent<StatisticTimeController>();

    EXPECT_EQ(time->text, "") << "the time is written 0.1 s after showing";
    // One frame of 0.1 s is enough for the delayed time text; 7380 s reads as 2 hours 3 minutes.
    // One win in 8 matches gives the 12.5% rate.
    step(1);
    EXPECT_EQ(played->text, "8");
    EXPECT_EQ(rate->text, "12.5%");
    EXPECT_EQ(time->text, "<color=#9F9F9F>Total time in game: </color>2 hour(s) 3 minute(s)");

    // No frame is stepped between showing the objects and the checks, so both must fill in as they
    // become active.
    lineObject->setActive(true);
    ringObject->setActive(true);
    EXPECT_EQ(line->text, "Simulations won:  <color=#2C92E4>1</color>");
    EXPECT_EQ(percents->text, "12.50");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.125f);

    // Hiding and showing again makes the ring recompute with the new keys. Neither key is stored,
    // so the sum is 0, and the result must be 0.00 rather than a division by zero.
    ringObject->setActive(false);
    ring->first_item_key = "nothing_a";
    ring->second_item_key = "nothing_b";
    ringObject->setActive(true);
    EXPECT_EQ(percents->text, "0.00");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f) << "an empty ring";
}
