/*
 * Simulates a match from random draws: both teams are filled, a tie is broken, the winner is set
 * and the rows are sorted. The order of the draws matters, since the same source feeds each value
 * in turn.
 */
#include "progression/MatchRules.h"

#include "engine/services/RandomSource.h"

#include <algorithm>

namespace {

// The source's upper bound is exclusive, hence to + 1: 0 to 50 asks for range(0, 51).
int inclusive(engine::RandomSource& random, int from, int to) { return random.range(from, to + 1); }

void sortByKills(std::vector<Player>& team)
{
    // A stable sort keeps players with equal kills in the order they were filled.
    std::stable_sort(team.begin(), team.end(), [](const Player& a, const Player& b) { return a.kills > b.kills; });
}

} // namespace

int MatchRules::fillTeam(std::vector<Player>& team, bool ownSide, const std::string& nickname,
                         const std::vector<std::string>& names, engine::RandomSource& random)
{
    team.clear();
    int total = 0;
    for (int i = 0; i < kTeamSize; ++i) {
        int kills = inclusive(random, 0, 50);
        std::string name;
        // No name is drawn for the player's own row or from an empty list, so those cases use one
        // draw fewer.
        if (ownSide && i == kPlayerSlot)
            name = nickname;
        else if (names.empty())
            name = "Bot";
        else
            name = names[size_t(std::clamp(random.range(0, int(names.size())), 0, int(names.size()) - 1))];
        // Drawn into locals one by one, because C++ does not fix the order in which function
        // arguments are evaluated.
        int deaths = inclusive(random, 0, 50);
        int assists = inclusive(random, 0, 24);
        int icon = inclusive(random, 0, 11);
        int ping = inclusive(random, 5, 200);
        team.emplace_back(std::move(name), kills, deaths, assists, icon, ping);
        total += kills;
    }
    return total;
}

MatchRules::Teams MatchRules::play(const std::string& side, const std::string& nickname,
                                   const std::vector<std::string>& names, engine::RandomSource& random)
{
    // Reduced to "t" or "s", so exactly one of the two fills places the player's nickname.
    std::string own = sideOf(side);
    Teams teams;
    teams.tkills = fillTeam(teams.t, own == "t", nickname, names, random);
    teams.ctkills = fillTeam(teams.ct, own == "s", nickname, names, random);
    // Must run before sorting, while front() is still the first row filled. A 120 to 120 tie
    // becomes 121 to 120, and the row and the total change together so they still agree.
    if (teams.ctkills == teams.tkills) {
        teams.ct.front().kills += 1;
        teams.ctkills += 1;
    }
    teams.ctwinner = teams.ctkills >= teams.tkills;
    // After sorting, kPlayerSlot no longer locates the player's row.
    sortByKills(teams.ct);
    sortByKills(teams.t);
    return teams;
}

MatchRules::Reward MatchRules::drawReward(bool won, engine::RandomSource& random)
{
    Reward reward;
    reward.won = won;
    if (won) {
        reward.gold = inclusive(random, 5, 14);
        reward.coinsA = inclusive(random, 15, 29);
        reward.coinsB = inclusive(random, 15, 49);
        reward.rankPoints = inclusive(random, 5, 10);
    } else {
        // The fields not set here keep their defaults, so a loss brings no rank points.
        reward.gold = inclusive(random, 2, 7);
        reward.coinsA = inclusive(random, 10, 34);
    }
    return reward;
}

std::string MatchRules::sideOf(const std::string& stored) { return stored == "t" ? "t" : "s"; }
