#pragma once

#include "progression/Player.h"

#include <string>
#include <vector>

namespace engine {
class RandomSource;
}

// The draws of a simulated match: two teams of five, the tie rule and the
// reward. Every range below includes both ends. Draws come from the given
// source (the language's generator in the game).
class MatchRules {
public:
    static constexpr int kTeamSize = 5;
    // The player's own row is the third one filled on their side.
    static constexpr int kPlayerSlot = 2;

    struct Teams {
        std::vector<Player> ct; // side "s"
        std::vector<Player> t;  // side "t"
        int ctkills = 0;
        int tkills = 0;
        bool ctwinner = false;
    };

    struct Reward {
        bool won = false;
        int gold = 0;
        int coinsA = 0;
        int coinsB = 0; // 0 for a loss
        int rankPoints = 0;
    };

    // Fills five players in turn: kills 0-50, name, deaths 0-50, assists
    // 0-24, avatar 0-11, ping 5-200. The name is `nickname` for the player's
    // slot on their own side, else an entry of `names` ("Bot" when empty).
    // Returns the kills of the five.
    static int fillTeam(std::vector<Player>& team, bool ownSide, const std::string& nickname,
                        const std::vector<std::string>& names, engine::RandomSource& random);

    // Fills team "t" then team "s"; a tie gives the first-filled "s" player
    // one more kill; each team is then sorted by kills, highest first.
    static Teams play(const std::string& side, const std::string& nickname, const std::vector<std::string>& names,
                      engine::RandomSource& random);

    // A win: gold 5-14, coins 15-29 and 15-49, rank points 5-10. A loss:
    // gold 2-7 and coins 10-34.
    static Reward drawReward(bool won, engine::RandomSource& random);

    // "s" unless the stored side is "t".
    static std::string sideOf(const std::string& stored);
};
