/*
 * Builds a scoreboard row, moving the name in to avoid a second copy.
 */
#include "progression/Player.h"

#include <utility>

Player::Player(std::string name, int kills, int death, int assists, int icon_index, int ping)
    : name(std::move(name)), kills(kills), death(death), assists(assists), ping(ping), icon_index(icon_index)
{
}
