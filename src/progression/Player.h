#pragma once

#include <string>

// One scoreboard row of the simulated match.
class Player {
public:
    Player(std::string name, int kills, int death, int assists, int icon_index, int ping);

    std::string name;
    int kills = 0;
    int death = 0;
    int assists = 0;
    int ping = 0;
    int icon_index = 0;
};
