// Frames of "Gunreview" drawn in a real 540 x 960 window (run it under
// xvfb-run for Mesa's software OpenGL): the engine's step with its drawing,
// the GPU's work and the swap, without the pacing wait. One frame while a
// finger turns the model (target 16 ms), and a repaint on the window's GPU
// compositor from the request to the frame that puts the new skin on, with
// the longest of its frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/registration/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "fixtures/Fixtures.h"
#include "handover/Spawn3Dmodel.h"
#include "inspection/screens/Spawn3Dmodel.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class WindowRig {
public:
    WindowRig()
    {
        engine::Log::setEchoToStderr(false);
        dataDir_ =
            std::filesystem::temp_directory_path() / ("caseroll-gunreview-window-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        auto& registry = engine::ComponentRegistry::instance();
        app::Registration::registerComponents(registry);
        engine::Engine::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.dataPath = dataDir_;
        fixtures::Fixtures::addTestContent(registry, config);
        engine_ = std::make_unique<engine::Engine>(config);
        app::Registration::install(*engine_);
        runner_ = std::make_unique<engine::platform::WindowedRunner>(*engine_, engine::platform::WindowedRunner::Options{});
        engine::SceneManager::loadScene("test_inspection_akr");
        for (int i = 0; i < 2000 && !skin(); ++i)
            engine_->step(kFrame);
        engine::Input::touchDown(0, {270, 300});
        engine_->step(kFrame);
    }
    ~WindowRig()
    {
        runner_.reset();
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    engine::Engine& engine() { return *engine_; }

    // The texture on the model's first renderer, if the model is painted.
    static std::shared_ptr<engine::Texture> skin()
    {
        engine::Scene* scene = engine::SceneManager::sceneByName("Gunreview");
        engine::GameObject* spawner = scene ? scene->find("Spawner") : nullptr;
        auto* spawn = spawner ? spawner->getComponent<Spawn3Dmodel>() : nullptr;
        engine::GameObject* model = spawn ? spawn->spawnedModel.get() : nullptr;
        auto* renderer = model ? model->getComponentInChildren<engine::MeshRenderer>() : nullptr;
        return renderer && renderer->material() ? renderer->material()->mainTexture() : nullptr;
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::platform::WindowedRunner> runner_;
};

WindowRig& rig()
{
    static WindowRig instance;
    return instance;
}

void turningFrameInTheWindow(benchmark::State& state)
{
    WindowRig& r = rig();
    if (!WindowRig::skin()) {
        state.SkipWithError("the inspection did not open with a painted model");
        return;
    }
    float x = 270.0f;
    for (auto _ : state) {
        x = x > 400.0f ? 150.0f : x + 6.0f;
        engine::Input::touchMove(0, {x, 300.0f});
        r.engine().step(kFrame);
    }
}

void repaintInTheWindow(benchmark::State& state)
{
    WindowRig& r = rig();
    double longest = 0.0, frames = 0.0;
    for (auto _ : state) {
        const std::shared_ptr<engine::Texture> before = WindowRig::skin();
        handover::Spawn3Dmodel::stickerWereApplied = true;
        for (int i = 0; i < 600 && WindowRig::skin() == before; ++i) {
            const auto start = std::chrono::steady_clock::now();
            r.engine().step(kFrame);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            frames += 1.0;
        }
    }
    state.counters["longestFrameMs"] = longest;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(turningFrameInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(repaintInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
