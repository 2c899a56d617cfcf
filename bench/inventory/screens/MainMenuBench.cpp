// The main menu's inventory tab with 10,000 stored items: its start (the
// store read, the sort, the small-picture refresh and the first frame of
// the grid), the store read alone as the floor it cannot beat, and one
// scroll step of the grid; the item picker's list over the same store, in
// the mode that lists everything and in the craft mode's filter.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScroller.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "inventory/screens/CraftController.h"
#include "inventory/screens/MainMenuController.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/SkinsController.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"
#include "support/GameRig.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItems = 10'000;

// The game as the executable sets it up (GameRig), whose inventory holds
// kItems weapons of the catalog (a tenth of them unseen) and the three gifts.
class MenuRig {
public:
    MenuRig() : game_(GameRig::Content::Game)
    {
        engine::Application::setScreenSize(540, 960);
        InventoryItemsController& catalog = InventoryItemsController::startUp();
        catalog.LoadInventory();
        SkinsController::init();

        std::vector<const InventoryItemSolid*> weapons;
        for (const InventoryItemSolid& row : catalog.InventoryItems())
            if (row.Key != "case" && row.Key != "box" && row.Key != "fragment" && row.Key != "sticker")
                weapons.push_back(&row);
        Orlindel::Tallybook::SaveBatch batch;
        auto& preferences = engine::Preferences::instance();
        // A returning, registered player: the nickname panel stays closed.
        preferences.setString("UserNickName", "Bench");
        for (int i = 0; i < kItems; ++i) {
            const InventoryItemSolid& row = *weapons[static_cast<size_t>(i) % weapons.size()];
            const int64_t truetime = 1'000'000 + i;
            batch.Set(std::to_string(i) + row.Key, InventoryItem(true, false, false, row.Collection, i % 1000,
                                                                 row.Rarity, row.Key, row.SkinName, i, truetime));
            if (i % 10 != 0)
                preferences.setInt(std::to_string(truetime), 1);
        }
        handover::MainMenuRecyclerGrid::getDatabase().Commit(batch);
    }
    ~MenuRig() { handover::MainMenuRecyclerGrid::database.reset(); }

    // Loads the menu and opens its inventory tab: the frame of the load, the
    // frame of its start (on the play layout), then the tap on the tab and
    // the frame of the inventory's start.
    void startMenu()
    {
        engine::SceneManager::loadScene("SampleScene");
        game_.engine().step(kFrame);
        game_.engine().step(kFrame);
        engine::EventSystem::click("MainMenuCanvas/LeftMenu/Inventory");
        game_.engine().step(kFrame);
    }
    engine::RecyclingScroller& scroller()
    {
        return *engine::SceneManager::activeScene()
                    ->find("MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel/Grid")
                    ->getComponent<engine::RecyclingScroller>();
    }
    CraftController& picker()
    {
        return *engine::SceneManager::activeScene()
                    ->find("MainMenuCanvas/Panels/CraftPanel/craft")
                    ->getComponent<CraftController>();
    }
    MainMenuController& grid()
    {
        return *engine::SceneManager::activeScene()
                    ->find("MainMenuCanvas/Layouts/InventoryLayout/InventoryPanel")
                    ->getComponent<MainMenuController>();
    }
    engine::Engine& engine() { return game_.engine(); }

private:
    GameRig game_;
};

// One rig for every benchmark, made and dropped by main() so that it goes
// before the process's static objects do.
std::unique_ptr<MenuRig> sharedRig;

MenuRig& rig()
{
    if (!sharedRig)
        sharedRig = std::make_unique<MenuRig>();
    return *sharedRig;
}

void BM_MenuStartWith10000Items(benchmark::State& state)
{
    MenuRig& menu = rig();
    for (auto _ : state) {
        menu.startMenu();
        state.PauseTiming();
        if (menu.grid().allitems.size() != kItems + 3)
            state.SkipWithError("the grid did not load every item");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuStartWith10000Items)->Unit(benchmark::kMillisecond);

// The grid's load step alone (store read, count, sort, pictures).
void BM_GridLoadWith10000Items(benchmark::State& state)
{
    MenuRig& menu = rig();
    menu.startMenu();
    for (auto _ : state)
        menu.grid().init();
}
BENCHMARK(BM_GridLoadWith10000Items)->Unit(benchmark::kMillisecond);

// The floor: reading every stored item back, nothing else.
void BM_StoreReadOf10000Items(benchmark::State& state)
{
    MenuRig& menu = rig();
    Orlindel::Tallybook::SaveFile& store = handover::MainMenuRecyclerGrid::getDatabase();
    for (auto _ : state) {
        size_t read = 0;
        for (const std::string& key : store.GetKeys().value_or(std::vector<std::string>{}))
            read += store.Get<InventoryItem>(key).has_value();
        benchmark::DoNotOptimize(read);
    }
    (void)menu;
}
BENCHMARK(BM_StoreReadOf10000Items)->Unit(benchmark::kMillisecond);

// The picker's list (store read, filter, sort, pictures) in the mode that
// lists every item but the fragments, against the grid's load above.
void BM_PickerListWith10000Items(benchmark::State& state)
{
    MenuRig& menu = rig();
    menu.startMenu();
    const auto mode = static_cast<TypeOfAction>(state.range(0));
    handover::CraftController::typeOfAction = mode;
    handover::CraftController::selecteItem = menu.grid().allitems.back().temp;
    const size_t expected = mode == TypeOfAction::PromocodeCreation ? kItems + 3 : 0;
    for (auto _ : state) {
        menu.picker().init();
        state.PauseTiming();
        if (expected != 0 && menu.picker().allitems.size() != expected)
            state.SkipWithError("the picker did not list every item");
        state.ResumeTiming();
    }
    state.SetLabel(mode == TypeOfAction::Craft ? "craft" : "promo code");
}
BENCHMARK(BM_PickerListWith10000Items)
    ->Arg(static_cast<int>(TypeOfAction::PromocodeCreation))
    ->Arg(static_cast<int>(TypeOfAction::Craft))
    ->Unit(benchmark::kMillisecond);

void BM_GridScrollStep(benchmark::State& state)
{
    MenuRig& menu = rig();
    menu.startMenu();
    engine::RecyclingScroller& scroller = menu.scroller();
    float position = 0.0f;
    for (auto _ : state) {
        // A fast flick: 40 units a frame, back to the top at the end.
        position += 40.0f;
        if (position > scroller.ScrollSize())
            position = 0.0f;
        scroller.SetScrollPosition(position);
        menu.engine().step(kFrame);
    }
}
BENCHMARK(BM_GridScrollStep)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedRig.reset();
    return 0;
}
