/*
 * Drives the leaderboard controller against a local database whose backend counts reads, then
 * checks the list it delivers, what it stored and how often it read. A test puts the player's
 * score in the preferences, may seed a board, and calls board(), which steps the engine until the
 * callback answers and then waits for outstanding writes. The counter is shared by backend and
 * fixture, so stored() raises it too, and a count has to be checked or reset around such calls.
 * The last two tests need no fixture and check the word filter and nickname cleaning directly.
 */
#include "OnlineScreensTest.h"

#include "progression/Nickname.h"
#include "progression/screens/LeadersController.h"

#include "online/Database.h"
#include "online/LocalBackend.h"

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"

#include <gmock/gmock.h>

#include <atomic>

using online::Json;

namespace {

// The local backing, counting the reads it serves.
class CountingBackend : public online::LocalBackend {
public:
    // The backend is handed over to the database, so the count is kept outside it, by reference;
    // the counter has to outlive the database.
    explicit CountingBackend(std::atomic<int>& reads) : LocalBackend({}), reads_(reads) {}
    online::Result get(const std::vector<std::string>& path, const online::Query& query) override
    {
        ++reads_;
        return LocalBackend::get(path, query);
    }

private:
    std::atomic<int>& reads_;
};

// Twelve digits, the form entry() gives its ids, so entry(777, score) is the player's own entry.
constexpr const char* kYou = "000000000777";

class LeadersTest : public OnlineScreensTest {
protected:
    void SetUp() override
    {
        // The base closes databases left open, so it has to run before this fixture opens its own.
        OnlineScreensTest::SetUp();
        database_ = online::Database::open(std::make_unique<CountingBackend>(reads_));
        auto& preferences = engine::Preferences::instance();
        preferences.setString("new_leader_your_id", kYou);
        preferences.setString("UserNickName", "Player");
        preferences.setInt("SelectedIcon", 4);
        controller_ = std::make_unique<LeadersController>();
        // Points the controller at the counting database. A controller made later in a test needs
        // this line again, or its reads would not be counted here.
        controller_->customDbRef = database_->root();
    }
    void TearDown() override
    {
        // The controller goes first because it holds a reference into the database. The clock's
        // pin and offset are static and would otherwise carry over into later tests.
        controller_.reset();
        database_.reset();
        engine::Clock::pinUnixMillis(std::nullopt);
        engine::Clock::setUtcOffsetMinutes(std::nullopt);
        OnlineScreensTest::TearDown();
    }

    // Loads the board and waits for the answer.
    std::vector<SmallLeader> board(bool isGlobal, const std::string& type)
    {
        if (!owner_)
            owner_ = element("owner");
        bool answered = false;
        std::vector<SmallLeader> list;
        // The answer may come some steps later, so the callback copies it into locals. An answer
        // with ok false fails the test but still ends the wait.
        controller_->getListOfLeaders(isGlobal, type, *owner_, [&](bool ok, const std::vector<SmallLeader>& got) {
            EXPECT_TRUE(ok);
            answered = true;
            list = got;
        });
        EXPECT_TRUE(stepUntil([&] { return answered; }));
        for (const std::string& line : log_->lines(engine::LogLevel::Error))
            ADD_FAILURE() << line;
        settle();
        return list;
    }
    // Writes null to a path no test looks at and waits for it. This works as a barrier on the
    // premise that the database handles requests in order: once this write is done, so are the
    // controller's earlier ones.
    void settle()
    {
        online::Future barrier = database_->root().child("none").set(Json());
        ASSERT_TRUE(barrier.wait());
    }
    // Reads through the same counting backend, so a check of reads_ belongs before this call.
    Json stored(const std::string& path)
    {
        online::Reference ref = database_->root().childPath(path);
        online::Future read = ref.get();
        EXPECT_TRUE(read.wait());
        return read.result().snapshot.value();
    }
    void seed(const std::string& path, const Json& value)
    {
        online::Reference ref = database_->root().childPath(path);
        ASSERT_TRUE(ref.set(value).wait());
        // Resetting here leaves only reads made after the seeding in the count.
        reads_ = 0;
    }
    static Json entry(int n, int score)
    {
        // Twelve digits and the terminator: 7 becomes "000000000007".
        char id[13];
        std::snprintf(id, sizeof id, "%012d", n);
        return Json{{"id", id}, {"nickname", "p" + std::to_string(n)}, {"icon", 1}, {"count_of_need", score}};
    }
    // A full board of 100 entries scoring 1000..1099.
    void seedFullBoard(const std::string& path)
    {
        // Keys equal the ids inside the entries. i = 0 gives 000000000001 with 1000, the lowest
        // score; i = 99 gives 000000000100 with 1099.
        Json node = Json::object();
        for (int i = 0; i < 100; ++i) {
            Json one = entry(i + 1, 1000 + i);
            node[one["id"].get<std::string>()] = one;
        }
        seed(path, node);
    }
    static std::vector<std::string> ids(const std::vector<SmallLeader>& list)
    {
        std::vector<std::string> out;
        for (const SmallLeader& leader : list)
            out.push_back(leader.id);
        return out;
    }

    std::atomic<int> reads_{0};
    std::shared_ptr<online::Database> database_;
    std::unique_ptr<LeadersController> controller_;
    engine::GameObject* owner_ = nullptr;
};

TEST_F(LeadersTest, AnEmptyBoardGetsThePlayerAsItsOnlyEntry)
{
    engine::Preferences::instance().setFloat("gold", 12.9f);
    std::vector<SmallLeader> list = board(true, "Gold");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].count_of_need, 12) << "12.9 counts as 12";
    EXPECT_EQ(list[0].icon, 4);
    EXPECT_EQ(reads_.load(), 1);
    // Comparing the whole text also shows that the score is stored as an integer and that no
    // further field is written.
    EXPECT_EQ(stored(std::string("Leaders/Global/Gold/") + kYou).dump(),
              R"({"count_of_need":12,"icon":4,"id":"000000000777","nickname":"Player"})");
}

TEST_F(LeadersTest, AFullBoardTakesThePlayerOnlyAboveItsLowestScore)
{
    seedFullBoard("Leaders/Global/Coins");
    engine::Preferences::instance().setFloat("coins", 1000.0f);
    std::vector<SmallLeader> list = board(true, "Coins");
    EXPECT_EQ(list.size(), 100u);
    EXPECT_TRUE(stored(std::string("Leaders/Global/Coins/") + kYou).is_null()) << "an equal score writes nothing";
    EXPECT_EQ(list.front().count_of_need, 1099);
    EXPECT_EQ(list.back().count_of_need, 1000);

    // A fresh controller stands for a new opening; the old one would answer from the board it has
    // already read.
    controller_ = std::make_unique<LeadersController>();
    controller_->customDbRef = database_->root();
    engine::Preferences::instance().setFloat("coins", 1050.7f);
    list = board(true, "Coins");
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.back().count_of_need, 1001) << "the lowest entry is gone from the list";
    EXPECT_TRUE(stored("Leaders/Global/Coins/000000000001").is_null()) << "and from the database";
    EXPECT_EQ(stored(std::string("Leaders/Global/Coins/") + kYou + "/count_of_need"), Json(1050));
    // Scores 1099 down to 1050 are 50 entries at indexes 0 to 49, so the player's 1050 lands at
    // 50, ahead of 1049.
    EXPECT_EQ(list[50].id, kYou) << "sorted into place, after the entry of an equal score";
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "leader for deleating t = 1000"));
}

TEST_F(LeadersTest, TheOwnEntryIsRewrittenEvenWhenItFell)
{
    // The player's stored 500 is replaced by the current 45, which moves the entry between 50 and
    // 40.
    Json node = Json::object();
    node["000000000001"] = entry(1, 50);
    node[kYou] = entry(777, 500);
    node["000000000002"] = entry(2, 40);
    seed("Leaders/Global/Promocodes", node);
    engine::Preferences::instance().setInt("openedCasesForLeaderboard", 45);
    std::vector<SmallLeader> list = board(true, "Promocodes");
    EXPECT_THAT(ids(list), ::testing::ElementsAre("000000000001", kYou, "000000000002"));
    EXPECT_EQ(stored(std::string("Leaders/Global/Promocodes/") + kYou + "/count_of_need"), Json(45));
}

TEST_F(LeadersTest, PlayersWhoDoNotQualifyOnlyRead)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* type;
        bool written;
    };
    auto& preferences = engine::Preferences::instance();
    // Boards are not cleared between cases, so the negative gold case has to precede the one that
    // writes the player to the Gold board. Scores are cut toward zero: -0.5 becomes 0 and
    // qualifies, -3 does not.
    const std::vector<Case> cases = {
        {"negative gold", [&] { preferences.setFloat("gold", -3.0f); }, "Gold", false},
        {"-0.5 counts as 0", [&] { preferences.setFloat("gold", -0.5f); }, "Gold", true},
        {"increased odds", [&] { preferences.setInt("IncreasedOdds", 1); }, "Promocodes", false},
        {"banned nickname", [&] { preferences.setString("UserNickName", "Super СУКА"); }, "Coins", false},
        {"unknown type", [] {}, "Diamonds", false},
    };
    for (const Case& c : cases) {
        preferences.deleteKey("IncreasedOdds");
        preferences.setString("UserNickName", "Player");
        c.set();
        controller_ = std::make_unique<LeadersController>();
        controller_->customDbRef = database_->root();
        // The previous round's stored() also counted as a read.
        reads_ = 0;
        board(true, c.type);
        EXPECT_EQ(reads_.load(), 1) << c.name << ": the board is still read";
        EXPECT_EQ(!stored(std::string("Leaders/Global/") + c.type + "/" + kYou).is_null(), c.written) << c.name;
    }
}

TEST_F(LeadersTest, MalformedEntriesAreSkippedAndBadIdsNeverAddressTheBoard)
{
    // Entry 2 carries another entry's id, 3 has a fractional icon, 5 a score beyond 32 bits, and
    // 12 an id that is too short; these four are skipped. Entry 4 stays although its nickname is
    // missing and its numbers are text.
    Json node = Json::object();
    node["000000000001"] = entry(1, 10);
    node["000000000002"] = {{"id", "000000000009"}, {"nickname", "liar"}, {"icon", 1}, {"count_of_need", 99}};
    node["000000000003"] = {{"id", "000000000003"}, {"nickname", "bad icon"}, {"icon", 1.5}, {"count_of_need", 98}};
    node["000000000004"] = {{"id", "000000000004"}, {"icon", "2"}, {"count_of_need", "15"}};
    node["000000000005"] = {{"id", "000000000005"}, {"nickname", "big"}, {"icon", 1}, {"count_of_need", 5000000000LL}};
    node["12"] = {{"id", "12"}, {"nickname", "short"}, {"icon", 1}, {"count_of_need", 97}};
    node["000000000006"] = {{"id", "000000000006"}, {"nickname", "<color=#FF0000>x</color>\x01\t"}, {"icon", 1},
                            {"count_of_need", 3}};
    seed("Leaders/Global/Gold", node);
    auto& preferences = engine::Preferences::instance();
    preferences.setString("new_leader_your_id", "");
    preferences.setFloat("gold", 1.0f);
    std::vector<SmallLeader> list = board(true, "Gold");
    std::string you = preferences.getString("new_leader_your_id");
    EXPECT_EQ(you.size(), 12u) << "an empty id is replaced by a new one";
    EXPECT_THAT(ids(list), ::testing::ElementsAre("000000000004", "000000000001", "000000000006", you));
    EXPECT_EQ(list[0].nickname, "");
    EXPECT_EQ(list[0].count_of_need, 15) << "decimal text is a whole number";
    // The opening tag takes 15 code points and the x one more, which leaves four for "</co".
    EXPECT_EQ(list[2].nickname, "<color=#FF0000>x</co") << "cleaned: control characters dropped, 20 code points";
    // Seven seeded nodes plus the player: skipped entries are left in the database.
    EXPECT_EQ(stored("Leaders/Global/Gold").size(), 8u) << "nothing wiped, the player added";
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "skipped the malformed board entry 000000000002"));

    // An id becomes part of a database path, so one with a slash or dots is replaced as well.
    preferences.setString("new_leader_your_id", "12/..");
    EXPECT_EQ(LeadersController::yourId().size(), 12u);
}

TEST_F(LeadersTest, EachBoardIsReadOncePerOpeningAndTheDailyPathFollowsTheDate)
{
    engine::Clock::setUtcOffsetMinutes(0);
    engine::Clock::pinUnixMillis(1'767'225'599'000); // 2025-12-31 23:59:59 UTC
    EXPECT_EQ(LeadersController::form_url(false, "Gold"), "Leaders/2025/12/31/Gold");
    EXPECT_EQ(LeadersController::form_url(true, ""), "Leaders/Global");
    // Daily scores have their own preference key, the currency name followed by the date.
    engine::Preferences::instance().setFloat("gold2025/12/31", 7.0f);
    board(false, "Gold");
    board(false, "Gold");
    board(true, "Gold");
    board(false, "Gold");
    EXPECT_EQ(reads_.load(), 2) << "one read per board per opening";
    EXPECT_EQ(stored(std::string("Leaders/2025/12/31/Gold/") + kYou + "/count_of_need"), Json(7));

    // Two seconds on it is 00:00:01 on 1 January 2026. No gold is stored for that day, so the
    // score is 0, which still earns an entry.
    engine::Clock::advanceMillis(2000);
    reads_ = 2;
    EXPECT_TRUE(board(false, "Gold").size() == 1u);
    EXPECT_EQ(reads_.load(), 3) << "after midnight the new day's board is read";
    EXPECT_EQ(stored(std::string("Leaders/2026/1/1/Gold/") + kYou + "/count_of_need"), Json(0));
}

TEST_F(LeadersTest, APlacedControllerWarnsWhileTheNicknameIsFiltered)
{
    for (const auto& [nickname, warned] : std::vector<std::pair<std::string, bool>>{{"Player", false},
                                                                                     {"big Shit", true}}) {
        engine::Preferences::instance().setString("UserNickName", nickname);
        engine::GameObject* placed = element("leaders");
        // Kept inactive until the warning handle is set, so that the component first wakes with it
        // in place.
        placed->setActive(false);
        engine::GameObject* warning = element("profanityWarning", placed);
        // Starts in the opposite state, so the check passes only if the controller really switched
        // it.
        warning->setActive(!warned);
        placed->addComponent<LeadersController>()->profanityWarning = engine::ObjectHandle(warning);
        placed->setActive(true);
        EXPECT_EQ(warning->activeSelf(), warned) << nickname;
        engine::Object::destroy(placed);
        step();
    }
}

TEST(BannedWords, TheFilterFindsWholeWordsInEveryScript)
{
    EXPECT_EQ(LeadersController::bannedWords().size(), 119u);
    struct Case {
        const char* text;
        bool filtered;
    };
    // A match must not touch a letter, digit or underscore on either side, in Latin or Cyrillic,
    // while spaces and punctuation end a word. A combining accent (the bytes CC 81) also counts as
    // part of the word, and case is ignored beyond ASCII.
    const std::vector<Case> cases = {
        {"", false},
        {"   ", false},
        {"Player", false},
        {"shit", true},
        {"ShIt", true},
        {"Shit!", true},
        {"holy shit man", true},
        {"shitty", false},
        {"bullshit", false},
        {"x_fuck", false},
        {"fuck1", false},
        {"сука", true},
        {"СУКА", true},
        {"Мисука", false},
        {"сукаа", false},
        {"Україна", true},
        {"УКРАЇНА", true},
        {"україна!", true},
        {"Україна2", false},
        {"долбоЁб", true},
        {"на хуй", true},
        {"НА ХУЙ", true},
        {"на  хуй", true}, // the phrase needs one space, but its second word is banned alone too
        {"бляха-муха", true},
        {"сука\xCC\x81", false},
        {"Ärger cunt", true},
        {"éshit", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadersController::ContainsProfanity(c.text), c.filtered) << c.text;
}

TEST(Nickname, CleanKeepsPlainTextOnly)
{
    struct Case {
        std::string raw;
        std::string clean;
    };
    // Outer spaces, control characters (including the two-byte ones U+0080 to U+009F) and a
    // cut-off UTF-8 sequence are dropped. The limit counts code points, not bytes: 22 Cyrillic
    // letters become 20, which are 40 bytes. The literals are split because a hex escape would
    // otherwise swallow the following b or c.
    const std::vector<Case> cases = {
        {"  Ann  ", "Ann"},
        {"A\x01\x7f" "b", "Ab"},
        {"\xC2\x85" "c\xC2\x9F", "c"},
        {"bad\xC3", "bad"},
        {"абвгдеёжзийклмнопрстуф", "абвгдеёжзийклмнопрст"},
        {"<b>x</b>", "<b>x</b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nickname::clean(c.raw), c.clean) << c.raw;
}

} // namespace
