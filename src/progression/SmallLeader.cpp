/*
 * Builds the JSON object for one leaderboard entry from its four fields.
 */
#include "progression/SmallLeader.h"

online::Json SmallLeader::toJson() const
{
    online::Json json = online::Json::object();
    json["id"] = id;
    json["nickname"] = nickname;
    json["icon"] = icon;
    json["count_of_need"] = count_of_need;
    return json;
}
