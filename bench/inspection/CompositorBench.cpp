// Compositing a skin as the inspection paints it: the 2048 x 2048 m60 skin
// with a pattern pass through a mask and four stickers stamped, from the
// call to the result texture, on the CPU compositor with a given number of
// workers (one is the reference; the pattern pass is one job, so
// more workers only help the sticker job wait less).

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/CpuCompositor.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "M60Inputs.h"

namespace {

void compositeM60(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("caseroll-compositor-bench-" + std::to_string(::getpid()));
    engine::Engine::Config config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.dataPath = dir;
    config.workerThreads = static_cast<int>(state.range(0));
    engine::Engine engine(config);
    engine::GameObject* owner = engine::GameObject::create("owner");

    const M60Inputs in;

    engine::CpuCompositor compositor;
    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result = in.paint(compositor, engine, *owner);
        benchmark::DoNotOptimize(result->pixels().data());
    }
    state.counters["pixels"] = static_cast<double>(in.base->width()) * in.base->height();
    std::filesystem::remove_all(dir);
}

// The pattern pass alone, on plain arrays on this thread: the loop's own cost.
void patternPassOnly(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    const M60Inputs in;
    auto base = engine::PixelImage::of(in.base.get());
    auto pattern = engine::PixelImage::of(in.pattern.get());
    auto mask = engine::PixelImage::of(in.mask.get());
    for (auto _ : state) {
        engine::PixelImage out = engine::CompositorPixels::combinePattern(base, mask, pattern, 1, 1);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}

} // namespace

BENCHMARK(compositeM60)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(patternPassOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
