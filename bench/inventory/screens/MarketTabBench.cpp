// The market tab as the game holds it (its prefab in the test scene
// "test_menu_market"): the worker's list for the demo catalog and for a
// catalog of 5,000 priced skins, the main thread's share of a finished list
// of about 10,000 entries (the frame that takes it in, against an idle frame
// of the same tab), and one scroll step of the grid over that list (the
// inventory's grid bench, bench/inventory/screens/MainMenuBench.cpp, has the
// same step over 10,000 stored items).

#include "engine/anim/AnimToolkit.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioToolkit.h"
#include "engine/audio/RecorderAudioBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/UiToolkit.h"
#include "fixtures/Fixtures.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/MyController.h"
#include "items/InventoryItemsController.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/screens/ItemsScreens.h"
#include "items/ui/ItemsUi.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

const char* const RARITIES[] = {"c", "unc", "r", "e", "l", "a"};

// A catalog of `rows` priced weapon skins, four in six taking a StatTrack twin.
std::string catalogOf(int rows)
{
    std::string text = "[";
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            text += ",";
        text += R"({"Key":"gun)" + std::to_string(i % 40) + R"(","SkinName":"Skin )" + std::to_string(i) +
                R"(","Price":")" + std::to_string(0.25 * (1 + i % 97)) + R"(","Collection":"origin","Rarity":")" +
                RARITIES[i % 6] + R"("})";
    }
    return text + "]";
}

class MarketRig {
public:
    MarketRig()
    {
        dataDir_ = std::filesystem::temp_directory_path() / ("caseroll-market-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        auto& registry = engine::ComponentRegistry::instance();
        engine::UiToolkit::registerComponents(registry);
        engine::AudioToolkit::registerComponents(registry);
        engine::AnimToolkit::registerComponents(registry);
        engine::Physics2D::registerComponents(registry);
        ItemsUi::registerComponents(registry);
        ItemsScreens::registerComponents(registry);
        InventoryScreens::registerComponents(registry);
        engine::Log::setEchoToStderr(false);
        engine::AudioBackend::setCurrent(&audio_);
        engine::Engine::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.dataPath = dataDir_;
        fixtures::Fixtures::addTestContent(registry, config);
        engine_ = std::make_unique<engine::Engine>(config);
        engine::UiToolkit::install(*engine_);
        engine::Physics2D::install(*engine_);
        ItemsUi::install(*engine_);
        engine::Application::setScreenSize(540, 960);
        InventoryItemsController::startUp().LoadInventory();
        useCatalog();
    }
    ~MarketRig()
    {
        engine_.reset();
        engine::AudioBackend::setCurrent(nullptr);
        std::filesystem::remove_all(dataDir_);
    }

    // The demo catalog for none, else a catalog of `rows` priced skins.
    void useCatalog(int rows = 0)
    {
        if (rows == 0)
            InventoryItemsController::startUp().LoadInventory();
        else
            InventoryItemsController::startUp().loadFromText(catalogOf(rows), "bench catalog");
        SkinsController::resetForTests();
        SellItem::resetForTests();
        SkinsController::init();
        SellItem::startUp();
    }
    // Opens the tab with the list built and faded in.
    MyController& openTab()
    {
        engine::SceneManager::loadScene("test_menu_market");
        engine_->step(kFrame);
        engine_->workers().waitIdle();
        for (int i = 0; i < 30; ++i)
            engine_->step(kFrame);
        return tab();
    }
    MyController& tab()
    {
        return *engine::SceneManager::activeScene()->find("Canvas/Market")->getComponent<MyController>();
    }
    engine::Engine& engine() { return *engine_; }

private:
    std::filesystem::path dataDir_;
    engine::RecorderAudioBackend audio_;
    std::unique_ptr<engine::Engine> engine_;
};

std::unique_ptr<MarketRig> sharedRig;

MarketRig& rig()
{
    if (!sharedRig)
        sharedRig = std::make_unique<MarketRig>();
    return *sharedRig;
}

// The worker's whole task: building, pricing and wrapping the list.
void BM_MarketWorkerList(benchmark::State& state)
{
    MarketRig& market = rig();
    market.useCatalog(static_cast<int>(state.range(0)));
    engine::RandomSource counts(1);
    size_t entries = 0;
    for (auto _ : state) {
        MyController::Entries list = MyController::buildEntries(SkinsController::items(), SellItem::items(), counts);
        entries = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetLabel(state.range(0) == 0 ? "demo catalog" : "5,000 rows");
}
BENCHMARK(BM_MarketWorkerList)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

// The frame that takes a finished list of about 10,000 entries in: the
// shuffle, the search, the grid's reload and the start of the fade.
void BM_MarketContinuationFrame(benchmark::State& state)
{
    MarketRig& market = rig();
    market.useCatalog(6000);
    MyController& tab = market.openTab();
    for (auto _ : state) {
        state.PauseTiming();
        tab.LoadDataAsync();
        market.engine().workers().waitIdle();
        state.ResumeTiming();
        market.engine().step(kFrame);
    }
    state.counters["entries"] = static_cast<double>(tab.coppy.size());
}
BENCHMARK(BM_MarketContinuationFrame)->Unit(benchmark::kMillisecond);

// The same tab's frame with nothing to take in, the floor of the above.
void BM_MarketIdleFrame(benchmark::State& state)
{
    MarketRig& market = rig();
    market.useCatalog(6000);
    market.openTab();
    for (auto _ : state)
        market.engine().step(kFrame);
}
BENCHMARK(BM_MarketIdleFrame)->Unit(benchmark::kMillisecond);

void BM_MarketGridScrollStep(benchmark::State& state)
{
    MarketRig& market = rig();
    market.useCatalog(6000);
    MyController& tab = market.openTab();
    engine::RecyclingScroller& scroller = *tab.scroller;
    float position = 0.0f;
    for (auto _ : state) {
        // A fast flick: 40 units a frame, back to the top at the end.
        position += 40.0f;
        if (position > scroller.ScrollSize())
            position = 0.0f;
        scroller.SetScrollPosition(position);
        market.engine().step(kFrame);
    }
    state.counters["rows"] = static_cast<double>(scroller.NumberOfCells());
}
BENCHMARK(BM_MarketGridScrollStep)->Unit(benchmark::kMicrosecond);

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
