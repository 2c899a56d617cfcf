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
#include "M60Inputs.h"

namespace {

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

    const M60Inputs in;

    for (auto _ : state) {
        std::shared_ptr<engine::Texture> result;
        compositor.combinePattern(*owner, "paint", in.base, in.mask, in.pattern, 1.0f / 32.0f, 1.0f / 32.0f,
                                  [&](std::shared_ptr<engine::Texture> patterned) {
                                      compositor.stampStickers(*owner, "paint", patterned, in.places, in.stickers,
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
