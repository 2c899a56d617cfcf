/*
 * Drives the bonus panels and gold tasks with scripted remote switch answers and checks what ends
 * up shown, which links open and how much gold is paid. A test scripts an answer for a switch
 * path, builds the objects with a make helper, calls settle() so that the read is sent and
 * answered, and then looks at activeSelf(). Links are collected in opened_ instead of being
 * followed. Some results are kept for the whole process, so the order of resets, loads and answers
 * decides what a case proves. The last test takes the fake away and goes through the online
 * database.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "online/Database.h"
#include "shell/screens/FakeRemoteSwitches.h"
#include "shell/screens/GoldForJob.h"
#include "shell/screens/Media.h"
#include "shell/screens/MorePromocodes.h"
#include "shell/screens/RateApp.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class BonusPanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        resetStatics();
        switches_ = std::make_shared<FakeRemoteSwitches>();
        RemoteSwitches::setCurrent(switches_);
        // The lambda holds `this`, so TearDown must take the opener out before the fixture is
        // gone.
        engine::LinkOpener::setOpener([this](const std::string& url) { opened_.push_back(url); });
    }
    void TearDown() override
    {
        engine::LinkOpener::setOpener(nullptr);
        RemoteSwitches::setCurrent(nullptr);
        // Running worker jobs end here, before the statics are reset and the databases closed, so
        // none of them runs across those steps.
        engine_->workers().waitIdle();
        resetStatics();
        online::Database::closeAll();
        ShellTest::TearDown();
    }
    // Used around each test against leftovers, and inside a test to stand for the start of a new
    // process; preferences are not touched by it.
    static void resetStatics()
    {
        Media::resetStatics();
        MorePromocodes::resetStatics();
        GoldForJob::resetStatics();
    }
    // A frame for the starts, then frames until the worker pool has
    // answered the reads they sent (worker answers take real time).
    void settle()
    {
        step();
        engine_->workers().waitIdle();
        step(2);
    }
    // `panelShown` is the state the scene would have saved. Starting from both states tells a
    // switch that hides or shows the panel from one that leaves it alone.
    Media* makeMedia(bool panelShown)
    {
        auto* panel = element("TgPanel");
        panel->setActive(panelShown);
        auto* media = element("Media")->addComponent<Media>();
        media->bonusPanel = panel->handle();
        media->bonusesbutton = element("TgButton", panel)->addComponent<engine::Button>();
        return media;
    }
    MorePromocodes* makeMore(bool panelShown)
    {
        auto* panel = element("MorePanel");
        panel->addComponent<engine::Button>();
        panel->setActive(panelShown);
        auto* more = element("More")->addComponent<MorePromocodes>();
        more->morePanel = panel->handle();
        return more;
    }
    // A task row holding its GoldForJob, the item inside it, the gold mark
    // inside the item and the RateApp on the item's button; enabled now.
    struct Task {
        engine::GameObject* row;
        engine::GameObject* item;
        RateApp* action;
    };
    Task makeTask(const std::string& field)
    {
        auto* row = element(field);
        // The row sleeps while its fields are filled in. GoldForJob would otherwise be enabled
        // before it has its `field` and `item`.
        row->setActive(false);
        auto* job = row->addComponent<GoldForJob>();
        job->field = field;
        auto* item = element("item", row);
        job->item = item->handle();
        auto* action = item->addComponent<RateApp>();
        action->gold = element("gold", item)->handle();
        action->temp = job;
        row->setActive(true);
        return {row, item, action};
    }
    static float gold() { return engine::Preferences::instance().getFloat("gold", 0); }

    std::shared_ptr<FakeRemoteSwitches> switches_;
    std::vector<std::string> opened_;
};

TEST_F(BonusPanelsTest, TheChannelSwitchShowsOrHidesThePanelOncePerProcess)
{
    struct Case {
        const char* raw; // nullptr: the read fails
        bool shownBefore;
        bool shownAfter;
    };
    // 1 shows the panel and 2 hides it, also when 2 comes as a quoted string. Other numbers, text,
    // a fraction and a failed read change nothing, which is why 3 is tried from both starting
    // states.
    const Case cases[] = {
        {"1", false, true},      {"2", true, false},   {"\"2\"", true, false}, {"3", true, true},
        {"3", false, false},     {"\"x\"", true, true}, {nullptr, true, true},  {"2.5", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw ? c.raw : "failed read");
        // Without this reset the second case would count as a later menu of the same process and
        // keep its panel unchanged.
        Media::resetStatics();
        if (c.raw)
            switches_->answer("Bonuses/TG", c.raw);
        else
            switches_->fail("Bonuses/TG");
        Media* media = makeMedia(c.shownBefore);
        settle();
        EXPECT_EQ(media->bonusPanel.get()->activeSelf(), c.shownAfter);
        engine::Object::destroy(&media->gameObject());
        // `media` is still read here after its object was passed to destroy(), so the step that
        // carries out the destruction has to come last.
        engine::Object::destroy(media->bonusPanel.get());
        step();
    }

    Media::resetStatics();
    switches_->answer("Bonuses/TG", "2");
    Media* first = makeMedia(true);
    settle();
    EXPECT_FALSE(first->bonusPanel.get()->activeSelf());
    // No reset comes between the two menus and the fake would still answer 2, so a panel that
    // stays shown proves that the second Media did not apply the switch.
    Media* later = makeMedia(true);
    settle();
    EXPECT_TRUE(later->bonusPanel.get()->activeSelf()) << "a later menu keeps the panel as its scene has it";
    later->bonusesbutton.get()->click();
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://channel.example/caseroll"}));
}

TEST_F(BonusPanelsTest, TheMorePromocodesPanelShowsOnlyForTrue)
{
    struct Case {
        const char* raw;
        bool shownBefore;
        bool shownAfter;
    };
    // True counts in capitals and in quotes. False does not hide a panel that the scene shows;
    // like unreadable text it only fails to show one.
    const Case cases[] = {
        {"true", false, true}, {"\"TRUE\"", false, true}, {"false", true, true},
        {"false", false, false}, {"\"maybe\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        switches_->answer("Bonuses/CanShowMorePromoPanel", c.raw);
        MorePromocodes* more = makeMore(c.shownBefore);
        settle();
        EXPECT_EQ(more->morePanel.get()->activeSelf(), c.shownAfter);
        if (c.shownAfter && !c.shownBefore) {
            // Links pile up over the cases, so the list is emptied to compare with exactly one
            // click.
            opened_.clear();
            more->morePanel.get()->getComponent<engine::Button>()->click();
            EXPECT_EQ(opened_, (std::vector<std::string>{"https://channel.example/caseroll"}));
        }
        engine::Object::destroy(&more->gameObject());
        engine::Object::destroy(more->morePanel.get());
        step();
    }
    // Five cases without a reset give five reads, unlike the channel switch, which is applied once
    // per process.
    EXPECT_EQ(switches_->reads.size(), 5u) << "each start of the menu reads again";
}

TEST_F(BonusPanelsTest, EachTaskDecidesAloneAndPaysOnce)
{
    // Tasks are offered in languages 1 and 2 only, so the switches alone decide here.
    engine::Preferences::instance().setInt("language", 1);
    switches_->answer("Bonuses/canshowplaybonus", "true");
    switches_->answer("Bonuses/canshowtgbonus", "false");
    Task rate = makeTask("canshowplaybonus");
    Task channel = makeTask("canshowtgbonus");
    settle();
    EXPECT_TRUE(rate.item->activeSelf());
    EXPECT_FALSE(channel.item->activeSelf()) << "the channel task's false hides only its own item";

    rate.action->rateApp();
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://store.example/details?id=" + engine::Application::identifier()}));
    EXPECT_EQ(gold(), 1500);
    // The done mark has the task's field in its key, so each task has its own. It lives in the
    // preferences and survives resetStatics().
    EXPECT_EQ(engine::Preferences::instance().getString("where_taken_canshowplaybonus", ""), "taken");
    EXPECT_FALSE(rate.item->activeSelf());
    // The item is forced back into view so that the second call is refused because of the stored
    // mark and not because the item is hidden.
    rate.item->setActive(true);
    rate.action->rateApp();
    EXPECT_EQ(gold(), 1500) << "a done task pays nothing, even with its mark shown";

    GoldForJob::resetStatics(); // a later process
    // Switching the row off and on enables its GoldForJob again, as a newly opened menu would.
    rate.row->setActive(false);
    rate.row->setActive(true);
    settle();
    EXPECT_FALSE(rate.item->activeSelf()) << "the done task stays hidden";
    EXPECT_EQ(switches_->reads.size(), 2u) << "a done task sends no read";
}

TEST_F(BonusPanelsTest, TasksNeedRussianOrUkrainianAndARealBoolean)
{
    struct Case {
        int language;
        const char* raw;
        bool shown;
        size_t reads;
    };
    // The language is checked before anything is sent, so 0 and 3 cause no read. A quoted "true"
    // and the number 1 are read but do not count as true.
    const Case cases[] = {
        {0, "true", false, 0}, {3, "true", false, 0}, {2, "true", true, 1},
        {1, "\"true\"", false, 1}, {1, "1", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + c.raw);
        GoldForJob::resetStatics();
        switches_->reads.clear();
        engine::Preferences::instance().setInt("language", c.language);
        switches_->answer("Bonuses/canshowtgbonus", c.raw);
        Task channel = makeTask("canshowtgbonus");
        settle();
        EXPECT_EQ(channel.item->activeSelf(), c.shown);
        EXPECT_EQ(switches_->reads.size(), c.reads);
        channel.action->openTGChangel();
        EXPECT_EQ(gold(), c.shown ? 1000.0f : 0.0f) << "pays only while its gold mark is shown";
        // Clears the gold, the done mark and the language together. Otherwise the 1000 paid in the
        // third case would show up in the fourth, which expects 0.
        engine::Preferences::instance().deleteAll();
        engine::Object::destroy(channel.row);
        step();
    }
}

TEST_F(BonusPanelsTest, SwitchesFromTheOnlineClientArriveOnItsOwnThread)
{
    // With no current switches set, the components read from the online database.
    RemoteSwitches::setCurrent(nullptr);
    auto database = online::Database::defaultInstance();
    // Each write is waited for, so both values are stored before the components start reading.
    ASSERT_TRUE(database->root().childPath("Bonuses/TG").set(1).wait());
    ASSERT_TRUE(database->root().childPath("Bonuses/CanShowMorePromoPanel").set("True").wait());
    Media* media = makeMedia(false);
    MorePromocodes* more = makeMore(false);
    // settle() waits only for the worker pool, and these answers come on another thread, so the
    // test polls. The deadline turns a lost answer into a failed check instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!media->bonusPanel.get()->activeSelf() || !more->morePanel.get()->activeSelf()) &&
           std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(media->bonusPanel.get()->activeSelf());
    EXPECT_TRUE(more->morePanel.get()->activeSelf());
}

} // namespace
