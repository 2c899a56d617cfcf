/*
 * Checks the leaderboard panel from opening to closing, along with its countdown and score texts.
 * Boards are put into the online database, a panel is built by hand, and activating it starts a
 * load whose answer arrives some steps later. The tests therefore wait with stepUntil before
 * looking at _data or the cells. While the panel is open, boards already read are kept; closing it
 * clears the rows and makes late answers void. The selected type is static, so the fixture sets it
 * back before each test.
 */
#include "OnlineScreensTest.h"

#include "progression/screens/CountDown.h"
#include "progression/screens/IconController.h"
#include "progression/screens/LeaderCellView.h"
#include "progression/screens/RecyclerController.h"
#include "progression/screens/TypeOfLeaderboardController.h"

#include "online/Database.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using online::Json;

namespace {

class LeaderboardScreenTest : public OnlineScreensTest {
protected:
    void SetUp() override
    {
        OnlineScreensTest::SetUp();
        TypeOfLeaderboardController::selectedTypeOfLeaderBoard = "Gold";
        // This id matches one of the entries below, which lets a test tell the player's own row by
        // its background.
        engine::Preferences::instance().setString("new_leader_your_id", "000000000777");
        // The raised odds also make the panel show its warning, which the opening test checks.
        engine::Preferences::instance().setInt("IncreasedOdds", 1); // read only, write nothing
    }

    // Builds the smallest panel the controller can run on and returns it still inactive. Tests
    // open it themselves, after the boards are in the database, so that the first load finds them.
    RecyclerController* makePanel()
    {
        panel_ = element("leaderBoardPanel");
        panel_->setActive(false);
        auto* recycler = panel_->addComponent<RecyclerController>();
        engine::GameObject* list = element("scroller", panel_);
        // The scroller creates cells for what fits its view, so it needs a real size. 600 units is
        // enough for the three rows used here.
        list->getComponent<engine::RectTransform>()->sizeDelta = {500, 600};
        recycler->scroller = engine::Handle<engine::RecyclingScroller>(list->addComponent<engine::RecyclingScroller>());
        engine::GameObject* cell = element("cell", panel_);
        auto* view = cell->addComponent<LeaderCellView>();
        view->nickname = engine::Handle<engine::Text>(element("nickname", cell)->addComponent<engine::Text>());
        view->count = engine::Handle<engine::Text>(element("count", cell)->addComponent<engine::Text>());
        view->id = engine::Handle<engine::Text>(element("id", cell)->addComponent<engine::Text>());
        view->position_text = engine::Handle<engine::Text>(element("position", cell)->addComponent<engine::Text>());
        view->icon = engine::Handle<engine::Image>(element("icon", cell)->addComponent<engine::Image>());
        view->icon_of_resource = engine::Handle<engine::Image>(element("resource", cell)->addComponent<engine::Image>());
        view->background = engine::Handle<engine::Image>(cell->addComponent<engine::Image>());
        // This cell is the template for the others and must not show up as a row itself.
        cell->setActive(false);
        recycler->cellViewPrefab = engine::Handle<LeaderCellView>(view);
        // The loop's last statement uses the conditional as an assignment target, so it sets
        // either recycler->global or recycler->daily.
        for (const char* tab : {"global", "daily"}) {
            engine::GameObject* object = element(tab, panel_);
            object->addComponent<engine::Image>();
            object->addComponent<engine::Button>();
            (std::string(tab) == "global" ? recycler->global : recycler->daily) = engine::ObjectHandle(object);
        }
        recycler->daliyCountDown = engine::ObjectHandle(element("daliyCountDown", panel_));
        recycler->highOddsInLeaderboardWarning = engine::ObjectHandle(element("highOdds", panel_));
        recycler->loaded_info = engine::Handle<engine::Text>(element("loaded_info", panel_)->addComponent<engine::Text>());
        auto* types = element("types", panel_)->addComponent<TypeOfLeaderboardController>();
        // The order matters, because tests pick buttons by index: 0 is Gold and 1 is Coins.
        for (const char* type : {"Gold", "Coins", "Promocodes"}) {
            engine::GameObject* button = element(type, &types->gameObject());
            button->addComponent<engine::Image>();
            types->allTypesButton.push_back(engine::Handle<engine::Button>(button->addComponent<engine::Button>()));
        }
        types->recyclerController = engine::Handle<RecyclerController>(recycler);
        types_ = types;
        return recycler;
    }

    // The nickname takes the last three digits of a twelve-digit id, so "000000000777" gives
    // "n777". substr throws if the id is shorter than 9 characters. The bold tags are there to
    // show that nicknames are not read as rich text.
    static Json entry(const std::string& id, int score, int icon = 1)
    {
        return Json{{"id", id}, {"nickname", "<b>n" + id.substr(9) + "</b>"}, {"icon", icon}, {"count_of_need", score}};
    }
    std::string cellText(int index, const char* part)
    {
        RecyclerController* recycler = panel_->getComponent<RecyclerController>();
        for (engine::ScrollerCellView* view : recycler->scroller.get()->activeCellViews())
            if (view->dataIndex() == index)
                return view->gameObject().find(part)->getComponent<engine::Text>()->text;
        return "<none>";
    }

    engine::GameObject* panel_ = nullptr;
    TypeOfLeaderboardController* types_ = nullptr;
};

TEST_F(LeaderboardScreenTest, OpeningShowsTheAllTimeGoldBoardInCells)
{
    // Entries are stored out of score order. The board must sort them to 1200000, 5, -1234, which
    // puts the player's own row second. The icon number 99 is out of range on purpose.
    putNode("Leaders/Global/Gold", Json{{"000000000001", entry("000000000001", 1200000, 99)},
                                        {"000000000777", entry("000000000777", 5)},
                                        {"000000000002", entry("000000000002", -1234)}});
    putNode("Leaders/Global/Coins", Json{{"000000000003", entry("000000000003", 7)}});
    RecyclerController* recycler = makePanel();
    panel_->setActive(true);
    ASSERT_TRUE(stepUntil([&] { return recycler->_data.size() == 3; }));
    // The data arrives before the cells do, so a few more steps are needed before reading their
    // texts.
    step(2);
    EXPECT_EQ(recycler->loaded_info.get()->text, "3");
    EXPECT_TRUE(recycler->highOddsInLeaderboardWarning.get()->activeSelf());
    EXPECT_FALSE(recycler->daliyCountDown.get()->activeSelf());
    EXPECT_EQ(cellText(0, "count"), "1 200 000");
    EXPECT_EQ(cellText(0, "position"), "1");
    EXPECT_EQ(cellText(0, "id"), "#000000000001");
    EXPECT_EQ(cellText(2, "count"), "-1 234");
    auto views = recycler->scroller.get()->activeCellViews();
    ASSERT_EQ(views.size(), 3u);
    auto* first = dynamic_cast<LeaderCellView*>(views[0]);
    EXPECT_EQ(first->gameObject().name(), "Cell 0");
    EXPECT_FALSE(first->nickname.get()->supportRichText) << "nicknames are plain text";
    EXPECT_EQ(first->icon.get()->sprite(), IconController::icons().at(0)) << "an avatar beyond the sheet shows the first";
    auto* yours = dynamic_cast<LeaderCellView*>(views[1]);
    EXPECT_NEAR(yours->background.get()->color.r, 1.0f, 1e-6);
    EXPECT_NEAR(first->background.get()->color.r, 0.0f, 1e-6);

    // Switching type, then back, reads each board once in this opening.
    types_->allTypesButton[1].get()->click();
    ASSERT_TRUE(stepUntil([&] { return recycler->_data.size() == 1; }));
    types_->allTypesButton[0].get()->click();
    // Checked without stepping: a kept board shows at once, while a new read would need time to
    // answer.
    EXPECT_EQ(recycler->_data.size(), 3u) << "kept from this opening";
    EXPECT_EQ(TypeOfLeaderboardController::selectedTypeOfLeaderBoard, "Gold");
}

// The boards differ in size, one row for Gold and two for Coins, so the row count alone tells
// which answer was used.
TEST_F(LeaderboardScreenTest, AStaleLoadIsDroppedAndReopeningReadsAgain)
{
    putNode("Leaders/Global/Gold", Json{{"000000000001", entry("000000000001", 10)}});
    putNode("Leaders/Global/Coins", Json{{"000000000002", entry("000000000002", 20)},
                                         {"000000000003", entry("000000000003", 30)}});
    RecyclerController* recycler = makePanel();
    panel_->setActive(true);
    // Coins asked before the Gold answer arrived: Gold must not show.
    types_->typeOfLeaderBoardChanged("Coins");
    ASSERT_TRUE(stepUntil([&] { return recycler->_data.size() == 2; }));
    // The Gold answer may come in after the Coins one. These extra steps give it the chance to
    // replace the rows wrongly.
    step(5);
    EXPECT_EQ(recycler->_data.size(), 2u);

    panel_->setActive(false);
    EXPECT_TRUE(recycler->_data.empty());
    // Added while the panel is closed, so three rows can appear only if the new opening reads the
    // board again. It also shows that the Coins choice survives closing.
    putNode("Leaders/Global/Coins/000000000004", entry("000000000004", 40));
    panel_->setActive(true);
    ASSERT_TRUE(stepUntil([&] { return recycler->_data.size() == 3; })) << "a new opening reads the board again";

    recycler->daily.get()->getComponent<engine::Button>()->click();
    EXPECT_TRUE(recycler->daliyCountDown.get()->activeSelf());
    // The wait is on the shown count, because an empty _data could also mean that the answer has
    // not come yet.
    ASSERT_TRUE(stepUntil([&] { return recycler->loaded_info.get()->text == "0"; })) << "the daily board is empty";
    recycler->global.get()->getComponent<engine::Button>()->click();
    ASSERT_TRUE(stepUntil([&] { return recycler->_data.size() == 3; }));
    // This request is still open when the panel closes on the next line, so its answer has nowhere
    // to go and must not fill the rows again.
    recycler->changeLeaderboardType(false, "Coins");
    panel_->setActive(false);
    step(5);
    EXPECT_TRUE(recycler->_data.empty()) << "an answer for a closed panel is dropped";
}

// The count runs to the last second of the day, 86399, so midnight shows 23h 59m and not 24h. At
// 16:54:10, second 60850, 25549 seconds are left: 7 hours and 349 seconds, shown as 5 minutes. The
// space at the end is part of the text.
TEST(CountDown, TimeLeftInTheDay)
{
    struct Case {
        int secondsOfDay;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{23 * 3600 + 59 * 60 + 30, "0h 0m "},
                                           {0, "23h 59m "},
                                           {16 * 3600 + 54 * 60 + 10, "7h 5m "},
                                           {86399, "0h 0m "}})
        EXPECT_EQ(CountDown::timeLeft(c.secondsOfDay), c.text) << c.secondsOfDay;
    // Digits are grouped in threes from the right and the sign is kept out of the grouping, so 999
    // gets no space and -1000 gets one after the 1.
    EXPECT_EQ(LeaderCellView::groupedScore(1200000), "1 200 000");
    EXPECT_EQ(LeaderCellView::groupedScore(999), "999");
    EXPECT_EQ(LeaderCellView::groupedScore(-1000), "-1 000");
}

} // namespace
