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

namespace {

std::shared_ptr<engine::Texture> generated(const std::string& relative)
{
    auto texture = engine::Texture::loadPng(std::filesystem::path(CASEROLL_GENERATED_CONTENT_DIR) / relative);
    if (!texture)
        throw std::runtime_error("missing generated picture " + relative);
    return texture;
}

// A mask of the skin's size in diagonal bands, half of them patterned.
std::shared_ptr<engine::Texture> bandMask(int size)
{
    auto mask = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            mask->setPixel(x, y, ((x + y) / 96) % 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 0, 255});
    mask->apply();
    return mask;
}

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

    auto base = generated("packs/textures_bundle/m60Copper.png");
    auto pattern = generated("resources/Patterns/Textures/genesis.png");
    auto mask = bandMask(256);
    std::array<std::shared_ptr<engine::Texture>, 4> stickers{
        generated("resources/Stickers/Applied/BrightDot.png"), generated("resources/Stickers/Applied/MoonArc.png"),
        generated("resources/Stickers/Applied/StarBurst.png"), generated("resources/Stickers/Applied/MistyMoon.png")};
    // The m60's four places.
    const std::vector<engine::StickerPlacement> places{
        {100, {952, 672}}, {80, {226, 1975}}, {80, {1282, 1736}}, {120, {1382, 1732}}};

    engine::CpuCompositor compositor;
    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result;
        compositor.combinePattern(*owner, "paint", base, mask, pattern, 1.0f / 32.0f, 1.0f / 32.0f,
                                  [&](std::shared_ptr<engine::Texture> patterned) {
                                      compositor.stampStickers(*owner, "paint", patterned, places, stickers,
                                                               [&](std::shared_ptr<engine::Texture> done) { result = done; });
                                  });
        while (!result) {
            engine.workers().waitIdle();
            engine.step(0.0f);
        }
        benchmark::DoNotOptimize(result->pixels().data());
    }
    state.counters["pixels"] = static_cast<double>(base->width()) * base->height();
    std::filesystem::remove_all(dir);
}

// The pattern pass alone, on plain arrays on this thread: the loop's own cost.
void patternPassOnly(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    auto base = engine::PixelImage::of(generated("packs/textures_bundle/m60Copper.png").get());
    auto pattern = engine::PixelImage::of(generated("resources/Patterns/Textures/genesis.png").get());
    auto mask = engine::PixelImage::of(bandMask(256).get());
    for (auto _ : state) {
        engine::PixelImage out = engine::CompositorPixels::combinePattern(base, mask, pattern, 1, 1);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}

} // namespace

BENCHMARK(compositeM60)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(patternPassOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
