#pragma once

#include "progression/SmallLeader.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollerDataSource.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecyclingScroller;
class Text;
}
class LeaderCellView;
class LeadersController;

// The leaderboard panel: the all-time and daily tabs, the countdown under
// the daily one, the notice of the increased-odds mode, and the scroll list
// of the board shown, which it feeds. Each activation makes a fresh
// LeadersController, so every board is read at most once per opening. A
// board that arrives after the player moved to another (or closed the
// panel) is dropped.
class RecyclerController : public engine::Component, public engine::ScrollerDataSource {
public:
    static constexpr float kCellSize = 115.0f;

    std::vector<SmallLeader> _data;
    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<LeaderCellView> cellViewPrefab;
    float hScrollerTweenTime = 0.0f;
    engine::ObjectHandle global;
    engine::ObjectHandle daily;
    engine::ObjectHandle daliyCountDown;
    engine::ObjectHandle highOddsInLeaderboardWarning;
    engine::Handle<engine::Text> loaded_info;
    bool isGlobal = true;
    int ur_position = INT_MAX;
    // The controller of this opening (a plain object, not in the scene).
    std::unique_ptr<LeadersController> leaderscontroller;

    RecyclerController();
    ~RecyclerController() override;

    static void describe(engine::ComponentType::Builder<RecyclerController>& type);

    void changeLeaderboardType(bool isGlobal, const std::string& type);
    void LoadLargeDataAsync(bool isGlobal, const std::string& type);
    // Brings row `position` into view.
    void jumto(int position);
    void LoadLargeDataButton_OnClick();
    void LoadSmallDataButton_OnClick() {}

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::ScrollerCellView* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;
};
