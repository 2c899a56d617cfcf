// The roulette's two heavy frames: the one that builds the 157 strip cells,
// and one frame of the gliding strip with its culling and marker triggers.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/InventoryItem.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/GridList.h"
#include "store/SaveFile.h"
#include "support/GameRig.h"

#include <benchmark/benchmark.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The game as the executable sets it up (GameRig), a fresh data folder and
// a stored case.
class RouletteRig {
public:
    RouletteRig() : game_(GameRig::Content::Game) { engine::Application::setScreenSize(1920, 1080); }
    ~RouletteRig() { handover::MainMenuRecyclerGrid::database.reset(); }

    // Loads "Roulete" for a stored "origin" case; the next frame builds the strip.
    void loadForCase()
    {
        GridList::collection = "origin";
        GridList::isitbox = GridList::isItStickerpack = false;
        GridList::fragmentRarity.clear();
        CloneAndArrange::case_key = "1origin_case";
        handover::MainMenuRecyclerGrid::getDatabase().Set(
            "1origin_case", InventoryItem(false, true, false, std::string("origin"), 0, std::string("c"),
                                          std::string("case"), std::string("origin"), 1, 1));
        engine::SceneManager::loadScene("Roulete");
        game_.engine().step(kFrame);
    }

    CloneAndArrange& roulette()
    {
        return *engine::SceneManager::activeScene()->find("Canvas/Roulette")->getComponent<CloneAndArrange>();
    }

    engine::Engine& engine() { return game_.engine(); }

private:
    GameRig game_;
};

void BM_StripBuildFrame(benchmark::State& state)
{
    RouletteRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.loadForCase();
        state.ResumeTiming();
        rig.engine().step(kFrame);
        state.PauseTiming();
        if (rig.roulette().clones.size() != 157)
            state.SkipWithError("the strip was not built");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StripBuildFrame)->Unit(benchmark::kMillisecond);

void BM_GlidingStripFrame(benchmark::State& state)
{
    RouletteRig rig;
    rig.loadForCase();
    rig.engine().step(kFrame);
    rig.roulette().openButtonClick("1origin_case");
    engine::GameObject* strip = rig.roulette().content.get();
    for (auto _ : state) {
        rig.engine().step(kFrame);
        state.PauseTiming();
        // Keep the strip gliding: back to the start once it nears its stop.
        const float x = strip->transform().localPosition().x;
        if (x - rig.roulette().targetPosition < 200.0f) {
            strip->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            for (const auto& clone : rig.roulette().clones)
                if (engine::GameObject* cell = clone.get())
                    cell->setActive(true);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlidingStripFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
