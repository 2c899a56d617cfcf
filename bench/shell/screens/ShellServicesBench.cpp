// A frame of the real main menu with the long-lived shell services (the ad
// controller's tap detection, the review requests' play time stored and the
// preferences saved to disk every frame, the music), against the same menu
// frame with the services removed, and against one save of the preferences
// alone (the durable write that the play time asks for each frame).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "shell/screens/AdvertController.h"
#include "support/GameRig.h"

#include <benchmark/benchmark.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void runMenu(benchmark::State& state, bool withServices)
{
    engine::Log::setEchoToStderr(false);
    AdvertController::resetStatics();
    GameRig rig(GameRig::Content::Game);
    engine::SceneManager::loadScene("SampleScene");
    for (int i = 0; i < 5; ++i)
        rig.engine().step(kFrame);
    if (!withServices)
        if (AdvertController* adverts = AdvertController::instance.get())
            engine::Object::destroy(&adverts->gameObject());
    for (int i = 0; i < 5; ++i)
        rig.engine().step(kFrame);
    if (withServices && !AdvertController::instance.get())
        state.SkipWithError("the menu holds no shell services");
    for (auto _ : state)
        rig.engine().step(kFrame);
    AdvertController::resetStatics();
}

void BM_MenuFrameWithShellServices(benchmark::State& state) { runMenu(state, true); }
BENCHMARK(BM_MenuFrameWithShellServices)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MenuFrameWithoutShellServices(benchmark::State& state) { runMenu(state, false); }
BENCHMARK(BM_MenuFrameWithoutShellServices)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_PreferencesSaveAlone(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    GameRig rig(GameRig::Content::Game);
    engine::SceneManager::loadScene("SampleScene");
    for (int i = 0; i < 5; ++i)
        rig.engine().step(kFrame);
    auto& prefs = engine::Preferences::instance();
    float playTime = 0.0f;
    for (auto _ : state) {
        playTime += kFrame;
        prefs.setFloat("TotalPlayTime", playTime);
        benchmark::DoNotOptimize(prefs.save());
    }
    AdvertController::resetStatics();
}
BENCHMARK(BM_PreferencesSaveAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

BENCHMARK_MAIN();
