// Compositing the 2048 x 2048 m60 skin with a pattern pass and four stickers
// on the window's GPU compositor, from the call to the result texture (the
// read-back included), beside the CPU compositor at its best setting (two
// workers) in the same process and under the same load. Needs a display: run
// under xvfb-run for Mesa's software OpenGL, the reference for the GPU path.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlCompositor.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/CpuCompositor.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "M60Inputs.h"

namespace {

// A hidden window for the GL context and an engine with `workers` threads.
struct Rig {
    explicit Rig(int workers)
        : window(windowOptions()),
          dir(std::filesystem::temp_directory_path() /
              ("caseroll-gl-compositor-bench-" + std::to_string(::getpid()))),
          engine(config(dir, workers))
    {
        owner = engine::GameObject::create("owner");
    }
    ~Rig() { std::filesystem::remove_all(dir); }

    static engine::platform::SdlWindow::Options windowOptions()
    {
        engine::Log::setEchoToStderr(false);
        engine::platform::SdlWindow::Options options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        return options;
    }
    static engine::Engine::Config config(const std::filesystem::path& dir, int workers)
    {
        engine::Engine::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.dataPath = dir;
        config.workerThreads = workers;
        return config;
    }

    engine::platform::SdlWindow window;
    std::filesystem::path dir;
    engine::Engine engine;
    engine::GameObject* owner = nullptr;
};

void compositeM60OnTheGpu(benchmark::State& state)
{
    Rig rig(1);
    engine::platform::GlCompositor compositor(rig.engine);
    const M60Inputs in;
    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result = in.paint(compositor, rig.engine, *rig.owner);
        benchmark::DoNotOptimize(result->pixels().data());
    }
}

void compositeM60OnTheCpu(benchmark::State& state)
{
    Rig rig(static_cast<int>(state.range(0)));
    engine::CpuCompositor compositor;
    const M60Inputs in;
    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result = in.paint(compositor, rig.engine, *rig.owner);
        benchmark::DoNotOptimize(result->pixels().data());
    }
}

} // namespace

BENCHMARK(compositeM60OnTheGpu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(compositeM60OnTheCpu)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
