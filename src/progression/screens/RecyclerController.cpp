/*
 * Supplies a recycling list with leaderboard rows and switches between the global and the daily
 * board. changeLeaderboardType restyles the tabs, empties _data and requests a list from
 * LeadersController; the reply fills _data and calls ReloadData, after which the scroller asks
 * this class for the row count and the cells. isGlobal and the selected type say which board is on
 * screen, and each reply is checked against them before it is used.
 */
#include "progression/screens/RecyclerController.h"

#include "progression/screens/LeaderCellView.h"
#include "progression/screens/LeadersController.h"
#include "progression/screens/TypeOfLeaderboardController.h"

#include "online/Database.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Text.h"

// Constructor and destructor are defined here, where LeadersController is a complete type, as its
// smart pointer needs that to destroy it.
RecyclerController::RecyclerController() = default;
RecyclerController::~RecyclerController() = default;

void RecyclerController::describe(engine::ComponentType::Builder<RecyclerController>& type)
{
    type.field("scroller", &RecyclerController::scroller)
        .field("cellViewPrefab", &RecyclerController::cellViewPrefab)
        .field("hScrollerTweenTime", &RecyclerController::hScrollerTweenTime)
        .field("global", &RecyclerController::global)
        .field("daily", &RecyclerController::daily)
        .field("daliyCountDown", &RecyclerController::daliyCountDown)
        .field("highOddsInLeaderboardWarning", &RecyclerController::highOddsInLeaderboardWarning)
        .field("loaded_info", &RecyclerController::loaded_info);
    type.method("LoadLargeDataButton_OnClick", &RecyclerController::LoadLargeDataButton_OnClick);
    type.method("LoadSmallDataButton_OnClick", &RecyclerController::LoadSmallDataButton_OnClick);
}

void RecyclerController::onEnable()
{
    _data.clear();
    engine::Application::setTargetFrameRate(engine::Application::refreshRate());
    if (engine::RecyclingScroller* list = scroller.get())
        list->setDataSource(this);
    // Must exist, with its database reference set, before changeLeaderboardType runs, because
    // LoadLargeDataAsync does nothing without a controller.
    leaderscontroller = std::make_unique<LeadersController>();
    leaderscontroller->customDbRef = online::Database::endpointInstance()->root();
    changeLeaderboardType(isGlobal, TypeOfLeaderboardController::selectedTypeOfLeaderBoard);
    if (engine::GameObject* warning = highOddsInLeaderboardWarning.get())
        warning->setActive(engine::Preferences::instance().getInt("IncreasedOdds", 0) != 0);
}

void RecyclerController::start()
{
    auto bind = [this](const engine::ObjectHandle& tab, bool toGlobal) {
        engine::GameObject* object = tab.get();
        if (!object)
            return;
        if (auto* button = object->getComponent<engine::Button>())
            button->onClick.addListener(*this, [this, toGlobal] {
                changeLeaderboardType(toGlobal, TypeOfLeaderboardController::selectedTypeOfLeaderBoard);
            });
    };
    bind(global, true);
    bind(daily, false);
}

void RecyclerController::onDisable()
{
    _data.clear();
    // Reloading with _data empty makes GetNumberOfCells return 0, so the closed panel keeps no
    // rows.
    if (engine::RecyclingScroller* list = scroller.get())
        list->ReloadData();
}

void RecyclerController::changeLeaderboardType(bool toGlobal, const std::string& type)
{
    isGlobal = toGlobal;
    // Pointers to the members are used because the test below tells the tabs apart by address;
    // copies would never equal &global.
    for (const engine::ObjectHandle* tab : {&global, &daily}) {
        if (engine::GameObject* object = tab->get())
            if (auto* image = object->getComponent<engine::Image>())
                image->setSprite(engine::SpriteLibrary::loadSprite(
                    (tab == &global) == isGlobal ? "okButGraddient" : "reviewButGraddient"));
    }
    if (engine::GameObject* countDown = daliyCountDown.get())
        countDown->setActive(!isGlobal);
    _data.clear();
    LoadLargeDataAsync(isGlobal, type);
}

void RecyclerController::LoadLargeDataAsync(bool forGlobal, const std::string& type)
{
    if (!leaderscontroller)
        return;
    // The requested board is captured by value to be compared when the reply comes: if the player
    // goes from global to daily meanwhile, forGlobal is true but isGlobal is false, and the list
    // is ignored.
    leaderscontroller->getListOfLeaders(
        forGlobal, type, *this, [this, forGlobal, type](bool ok, const std::vector<SmallLeader>& list) {
            // The reply of a board no longer shown, or of a closed panel, is dropped.
            if (!ok || forGlobal != isGlobal || type != TypeOfLeaderboardController::selectedTypeOfLeaderBoard ||
                !isActiveAndEnabled())
                return;
            _data = list;
            if (engine::Text* info = loaded_info.get())
                info->text = std::to_string(_data.size());
            if (engine::RecyclingScroller* rows = scroller.get())
                rows->ReloadData();
            // INT_MAX means there is no position to show. One beyond the loaded rows, such as 150
            // in a list of 100, is skipped too. The jump comes after ReloadData so that it applies
            // to the new rows.
            if (ur_position != INT_MAX && ur_position < static_cast<int>(_data.size()))
                jumto(ur_position);
        });
}

void RecyclerController::jumto(int position)
{
    if (engine::RecyclingScroller* rows = scroller.get())
        rows->JumpToDataIndex(position);
}

void RecyclerController::LoadLargeDataButton_OnClick()
{
    // Requests the global list without changing isGlobal or the tabs, so the reply is used only
    // while the global board is showing.
    LoadLargeDataAsync(true, TypeOfLeaderboardController::selectedTypeOfLeaderBoard);
}

int RecyclerController::GetNumberOfCells(engine::RecyclingScroller&)
{
    return static_cast<int>(_data.size());
}

float RecyclerController::GetCellViewSize(engine::RecyclingScroller&, int)
{
    return kCellSize;
}

engine::ScrollerCellView* RecyclerController::GetCellView(engine::RecyclingScroller& list, int dataIndex, int)
{
    LeaderCellView* prefab = cellViewPrefab.get();
    // _data is emptied as soon as a board change begins, so a request for a row of the previous
    // list can arrive here; the range check answers it with no cell.
    if (!prefab || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size()))
        return nullptr;
    auto* view = dynamic_cast<LeaderCellView*>(list.GetCellView(*prefab));
    if (!view)
        return nullptr;
    // The scroller may hand back a view that showed another row before, so name and content are
    // set on every request.
    view->gameObject().setName("Cell " + std::to_string(dataIndex));
    view->SetData(_data[dataIndex], dataIndex);
    return view;
}
