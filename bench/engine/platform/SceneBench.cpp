// Whole frames of the game in its window: the engine's step, the scene
// drawer walking a canvas, the renderer and the swap, at the portrait size,
// on the machine's OpenGL (under Xvfb: Mesa's software rasteriser).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkit.h"

using namespace engine;

namespace {

enum class Layout { Overlapping, ScrollGrid };

// A canvas of `count` item cards (an image and a label each) over six card
// pictures: either all on screen, overlapping as a dense pile does, or in a
// masked scrolling grid of five columns, as the inventory shows them (one
// screen of cards visible, the rest scrolled away).
void canvasSceneFrame(benchmark::State& state, Layout layout)
{
    Log::setEchoToStderr(false);
    auto dataDir = std::filesystem::temp_directory_path() / ("caseroll-window-bench-" + std::to_string(::getpid()));
    UiToolkit::registerComponents(ComponentRegistry::instance());
    Engine::Config config;
    config.contentPath = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform";
    config.dataPath = dataDir;
    {
        Engine engine(config);
        UiToolkit::install(engine);
        Application::setTargetFrameRate(100000);   // measure, do not wait

        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int t = 0; t < 6; ++t)
            sprites.push_back(std::make_shared<Sprite>(
                std::make_shared<Texture>(64, 64, Color32{static_cast<std::uint8_t>(40 * t), 90, 200, 255})));
        GameObject* canvas = Canvas::createRoot("Canvas");
        GameObject* parent = canvas;
        glm::vec2 cardSize(60, 40);
        if (layout == Layout::ScrollGrid) {
            GameObject* view = GameObject::create("View", canvas);
            RectTransform::of(*view).sizeDelta = {540, 960};
            view->addComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1.0f};
            view->addComponent<Mask>();
            parent = GameObject::create("Content", view);
            cardSize = {100, 130};
        }
        int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            glm::vec3 position = layout == Layout::Overlapping
                                     ? glm::vec3((i * 37) % 480 - 240.0f, (i * 53) % 920 - 460.0f, 0.0f)
                                     : glm::vec3((i % 5) * 106.0f - 212.0f, 410.0f - (i / 5) * 136.0f, 0.0f);
            GameObject* card = GameObject::create("Card", parent);
            RectTransform::of(*card).sizeDelta = cardSize;
            card->transform().setLocalPosition(position);
            card->addComponent<Image>()->setSprite(sprites[i % sprites.size()]);
            GameObject* label = GameObject::create("Label", card);
            RectTransform::of(*label).sizeDelta = {cardSize.x - 4, 20};
            Text* text = label->addComponent<Text>();
            text->text = i % 3 == 0 ? "Кейс " + std::to_string(i) : "AK-47 " + std::to_string(i);
            text->fontSize = 14;
            text->alignment = Text::Alignment::MiddleCenter;
        }

        platform::WindowedRunner::Options options;
        options.fixedDelta = 1.0f / 60.0f;
        platform::WindowedRunner runner(engine, options);
        runner.frame();   // rasterise the glyphs and upload the pictures once
        for (auto _ : state)
            runner.frame();
    }
    std::filesystem::remove_all(dataDir);
}

void BM_CanvasSceneFrame(benchmark::State& state)
{
    canvasSceneFrame(state, Layout::Overlapping);
}
BENCHMARK(BM_CanvasSceneFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollGridSceneFrame(benchmark::State& state)
{
    canvasSceneFrame(state, Layout::ScrollGrid);
}
BENCHMARK(BM_ScrollGridSceneFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
