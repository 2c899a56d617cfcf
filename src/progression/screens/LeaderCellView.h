#pragma once

#include "progression/SmallLeader.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerCellView.h"

#include <string>

namespace engine {
class Image;
class Text;
}

// One row of a leaderboard: position, avatar, nickname (drawn as plain
// text), board id, score with its currency picture, and a background that
// marks the player's own entry.
class LeaderCellView : public engine::ScrollerCellView {
public:
    engine::Handle<engine::Text> nickname;
    engine::Handle<engine::Text> position_text;
    engine::Handle<engine::Text> count;
    engine::Handle<engine::Text> id;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> icon_of_resource;
    engine::Handle<engine::Image> background;

    static void describe(engine::ComponentType::Builder<LeaderCellView>& type);

    // Fills the row for `entry` at 0-based `position`; the third argument is
    // not used.
    void SetData(const SmallLeader& entry, int position, const void* unused = nullptr);
    // Thousands grouped by spaces, no decimals: 1200000 gives "1 200 000".
    static std::string groupedScore(int score);
};
