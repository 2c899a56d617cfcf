// Compositing the 2048 x 2048 m60 skin with a pattern pass and four stickers
// on the window's GPU compositor, from the call to the result texture (the
// read-back included). Needs a display: run under xvfb-run for Mesa's
// software OpenGL, the reference.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlCompositor.h"
#include "engine/platform/SdlWindow.h"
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

std::shared_ptr<engine::Texture> bandMask(int size)
{
    auto mask = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            mask->setPixel(x, y, ((x + y) / 96) % 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 0, 255});
    mask->apply();
    return mask;
}

void compositeM60OnTheGpu(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    engine::platform::SdlWindow::Options options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    engine::platform::SdlWindow window(options);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("caseroll-gl-compositor-bench-" + std::to_string(::getpid()));
    engine::Engine::Config config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.dataPath = dir;
    engine::Engine engine(config);
    engine::GameObject* owner = engine::GameObject::create("owner");
    engine::platform::GlCompositor compositor(engine);

    auto base = generated("packs/textures_bundle/m60Copper.png");
    auto pattern = generated("resources/Patterns/Textures/genesis.png");
    auto mask = bandMask(256);
    std::array<std::shared_ptr<engine::Texture>, 4> stickers{
        generated("resources/Stickers/Applied/BrightDot.png"), generated("resources/Stickers/Applied/MoonArc.png"),
        generated("resources/Stickers/Applied/StarBurst.png"), generated("resources/Stickers/Applied/MistyMoon.png")};
    const std::vector<engine::StickerPlacement> places{
        {100, {952, 672}}, {80, {226, 1975}}, {80, {1282, 1736}}, {120, {1382, 1732}}};

    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result;
        compositor.combinePattern(*owner, "paint", base, mask, pattern, 1.0f / 32.0f, 1.0f / 32.0f,
                                  [&](std::shared_ptr<engine::Texture> patterned) {
                                      compositor.stampStickers(*owner, "paint", patterned, places, stickers,
                                                               [&](std::shared_ptr<engine::Texture> done) { result = done; });
                                  });
        while (!result)
            engine.step(0.0f);
        benchmark::DoNotOptimize(result->pixels().data());
    }
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(compositeM60OnTheGpu)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
