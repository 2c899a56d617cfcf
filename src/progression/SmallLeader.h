#pragma once

#include "online/Json.h"

#include <string>

// One leaderboard entry, stored at <board>/<id>.
class SmallLeader {
public:
    // The player's board id: 12 decimal digits.
    std::string id;
    std::string nickname;
    int icon = 0;
    int count_of_need = 0;

    // {"id", "nickname", "icon", "count_of_need"} in this order.
    online::Json toJson() const;
    bool operator==(const SmallLeader&) const = default;
};
