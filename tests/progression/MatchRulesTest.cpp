/*
 * Checks match simulation by feeding it a known list of draws and comparing the teams that come
 * out, then checks draw ranges statistically with fixed seeds. The scripted tests queue the values
 * for the t side first and the other side second, call play, and read totals, winner and order.
 * That works only while the script matches the draw order exactly, since one value too many or too
 * few shifts each later draw. The range tests use real draws and look at the smallest and largest
 * values seen.
 */
#include "engine/services/RandomSource.h"
#include "progression/MatchRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Values for one filled player, in draw order; `name` is skipped for the
// player's own row.
void player(std::vector<double>& script, int kills, std::optional<int> name, int deaths = 1, int assists = 2,
            int icon = 3, int ping = 40)
{
    // An own row takes five values and any other row six, so passing nullopt for the wrong slot
    // would misalign everything after it.
    script.push_back(kills);
    if (name)
        script.push_back(*name);
    script.insert(script.end(), {double(deaths), double(assists), double(icon), double(ping)});
}

class Match : public ::testing::Test {
protected:
    // The generator is the one shared through system(), so it is reseeded here to keep a later
    // test from depending on the draws made by this one.
    void TearDown() override { engine::RandomSource::system().seed(1); }
    engine::RandomSource& random = engine::RandomSource::system();
    std::vector<std::string> names{"Fragger", "Headshot", "Me"};
};

} // namespace

// Both sides script 5 x 24 = 120 kills. The tie is broken by one extra kill, giving 121 to 120,
// and that kill lifts the first-filled player from 24 to 25.
TEST_F(Match, ATieOf120GoesToSideSByOneKillOnItsFirstPlayer)
{
    std::vector<double> script;
    for (int i = 0; i < 5; ++i)
        player(script, 24, 0); // team "t"
    // The pings 50 to 54 tell the five rows apart. Their kills are equal, so after sorting the
    // ping is what proves which row received the extra kill.
    for (int i = 0; i < 5; ++i)
        player(script, 24, i == MatchRules::kPlayerSlot ? std::nullopt : std::optional<int>(1), 1, 2, 3, 50 + i);
    random.script(script);

    // "Me" is also in the name list, at index 2. The script draws indexes 0 and 1, so a count of
    // one "Me" can come only from the player's own row.
    MatchRules::Teams teams = MatchRules::play("", "Me", names, random);
    EXPECT_EQ(random.scriptedLeft(), 0u) << "every draw was made, none more";
    EXPECT_EQ(teams.ctkills, 121);
    EXPECT_EQ(teams.tkills, 120);
    EXPECT_TRUE(teams.ctwinner);
    EXPECT_EQ(teams.ct.front().kills, 25);
    EXPECT_EQ(teams.ct.front().ping, 50) << "the first-filled player got the kill";
    EXPECT_EQ(std::count_if(teams.ct.begin(), teams.ct.end(), [](const Player& p) { return p.name == "Me"; }), 1)
        << "side s is the player's side when none was picked";
    EXPECT_EQ(std::count_if(teams.t.begin(), teams.t.end(), [](const Player& p) { return p.name == "Me"; }), 0);
}

// The kills 3, 40, 17, 50, 0 add up to 110 and sort to 50, 40, 17, 3, 0, which puts the player's
// 17 at index 2. With "t" stored, the own row, one value shorter, belongs to the first five
// scripted rows.
TEST_F(Match, ThePlayerSitsOnTheStoredSideAndTeamsAreSortedByKills)
{
    std::vector<double> script;
    const int tKills[] = {3, 40, 17, 50, 0};
    for (int i = 0; i < 5; ++i)
        player(script, tKills[i], i == MatchRules::kPlayerSlot ? std::nullopt : std::optional<int>(0));
    for (int i = 0; i < 5; ++i)
        player(script, 1, 1);
    random.script(script);

    MatchRules::Teams teams = MatchRules::play("t", "Me", names, random);
    EXPECT_EQ(teams.tkills, 110);
    EXPECT_EQ(teams.ctkills, 5);
    EXPECT_FALSE(teams.ctwinner);
    EXPECT_EQ(teams.t[2].name, "Me") << "kills 17 sorts into the middle";
    for (size_t i = 1; i < teams.t.size(); ++i)
        EXPECT_GE(teams.t[i - 1].kills, teams.t[i].kills);
    EXPECT_EQ(MatchRules::sideOf("t"), "t");
    EXPECT_EQ(MatchRules::sideOf("x"), "s");
}

// The exact ends must turn up, not just values between them, so 400 teams are filled. The fixed
// seed makes the outcome repeatable.
TEST_F(Match, DrawsStayInsideTheirInclusiveRanges)
{
    random.seed(42);
    std::set<int> kills, assists, icons, pings;
    for (int round = 0; round < 400; ++round) {
        std::vector<Player> team;
        MatchRules::fillTeam(team, false, "", {}, random);
        for (const Player& p : team) {
            EXPECT_EQ(p.name, "Bot") << "an empty name list names every bot Bot";
            kills.insert(p.kills);
            assists.insert(p.assists);
            icons.insert(p.icon_index);
            pings.insert(p.ping);
        }
    }
    EXPECT_EQ(*kills.begin(), 0);
    EXPECT_EQ(*kills.rbegin(), 50);
    EXPECT_EQ(*assists.rbegin(), 24);
    EXPECT_EQ(*icons.rbegin(), 11);
    EXPECT_EQ(*pings.begin(), 5);
    EXPECT_EQ(*pings.rbegin(), 200);
}

// A win pays 15 to 29 plus 15 to 49 coins, hence 30 to 78 in total. If the two parts are drawn
// evenly and independently, the top total comes up about once in 15 x 35 = 525 draws, so 3000
// rounds leave room to see it.
TEST_F(Match, RewardBoundsIncludeBothEnds)
{
    struct Case {
        bool won;
        int gold, coinsA, coinsB, rank;
    };
    const Case lows[] = {{true, 5, 15, 15, 5}, {false, 2, 10, 0, 0}};
    const Case highs[] = {{true, 14, 29, 49, 10}, {false, 7, 34, 0, 0}};
    for (const Case& c : lows) {
        random.seed(3);
        // The minimums start above and the maximums at or below any expected value, so the first
        // reward replaces them. A loss gives no rank points, and its maxRank stays at 0.
        int minGold = 1000, minCoins = 1000, maxGold = 0, maxCoins = 0, minRank = 1000, maxRank = 0;
        for (int i = 0; i < 3000; ++i) {
            MatchRules::Reward r = MatchRules::drawReward(c.won, random);
            minGold = std::min(minGold, r.gold);
            maxGold = std::max(maxGold, r.gold);
            minCoins = std::min(minCoins, r.coinsA + r.coinsB);
            maxCoins = std::max(maxCoins, r.coinsA + r.coinsB);
            minRank = std::min(minRank, r.rankPoints);
            maxRank = std::max(maxRank, r.rankPoints);
        }
        const Case& high = c.won ? highs[0] : highs[1];
        EXPECT_EQ(minGold, c.gold);
        EXPECT_EQ(maxGold, high.gold);
        EXPECT_EQ(minCoins, c.coinsA + c.coinsB) << (c.won ? "win" : "loss");
        EXPECT_EQ(maxCoins, high.coinsA + high.coinsB) << (c.won ? "win: 30 to 78" : "loss: 10 to 34");
        EXPECT_EQ(minRank, c.rank);
        EXPECT_EQ(maxRank, high.rank);
    }
}
