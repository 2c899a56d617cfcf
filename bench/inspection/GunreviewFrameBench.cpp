// Frames of "Gunreview" at 540 x 960 with the game's registration and the
// CPU side of drawing (the scene turned into a draw list): one frame while a
// finger turns the model, and the frame that puts a finished painting on.
// The GPU's own time is not in these figures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/registration/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/SceneDrawer.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "fixtures/Fixtures.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class GunreviewRig {
public:
    GunreviewRig()
    {
        engine::Log::setEchoToStderr(false);
        dataDir_ = std::filesystem::temp_directory_path() / ("caseroll-gunreview-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        auto& registry = engine::ComponentRegistry::instance();
        app::Registration::registerComponents(registry);
        engine::Engine::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.dataPath = dataDir_;
        fixtures::Fixtures::addTestContent(registry, config);
        engine_ = std::make_unique<engine::Engine>(config);
        app::Registration::install(*engine_);
        engine::Application::setScreenSize(540, 960);
        engine::SceneManager::loadScene("test_inspection_akr");
        for (int i = 0; i < 2000 && !engine::SceneManager::sceneByName("Gunreview"); ++i)
            engine_->step(kFrame);
        settle();
        engine::Input::touchDown(0, {270, 300});
        frame();
    }
    ~GunreviewRig()
    {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void frame()
    {
        engine_->step(kFrame);
        list_.clear();
        drawer_.build(list_, 540, 960);
        benchmark::DoNotOptimize(list_.commands().data());
    }
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            engine_->workers().waitIdle();
            frame();
        }
    }
    engine::Engine& engine() { return *engine_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::platform::GlyphAtlas glyphs_;
    engine::platform::SceneDrawer drawer_{glyphs_};
    engine::platform::DrawList list_;
};

GunreviewRig& rig()
{
    static GunreviewRig instance;
    return instance;
}

void turningFrame(benchmark::State& state)
{
    GunreviewRig& r = rig();
    if (!engine::SceneManager::sceneByName("Gunreview") || !engine::SceneManager::sceneByName("Gunreview")->find("Spawner/PivotContainer")) {
        state.SkipWithError("the inspection did not open with a model");
        return;
    }
    float x = 270.0f;
    for (auto _ : state) {
        x = x > 400.0f ? 150.0f : x + 6.0f;
        engine::Input::touchMove(0, {x, 300.0f});
        r.frame();
    }
}

// A repaint is asked for and its work done on the worker; the measured
// frames are those that deliver the pattern pass and then put the stamped
// skin on the model.
void paintingFrame(benchmark::State& state)
{
    GunreviewRig& r = rig();
    for (auto _ : state) {
        state.PauseTiming();
        handover::Spawn3Dmodel::stickerWereApplied = true;
        r.frame();
        r.engine().workers().waitIdle();
        state.ResumeTiming();
        r.frame();
        state.PauseTiming();
        r.engine().workers().waitIdle();
        state.ResumeTiming();
        r.frame();
    }
}

} // namespace

BENCHMARK(turningFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(paintingFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
