// Building the draw list of a screen of item cards whose names are laid out
// by the text overflow modes, against the same cards drawn on one line that
// runs past the card (the cheapest layout, and the one before the modes
// existed). No window: the scene drawer and the glyph measures only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/SceneDrawer.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkit.h"

using namespace engine;

namespace {

enum class Mode { OneLine, Wrap, BestFit };

// 64 cards of 232 x 34 (the roulette preview's name boxes), four columns,
// all on screen; a third of the names is too long for one line.
void cardNames(benchmark::State& state, Mode mode)
{
    Log::setEchoToStderr(false);
    auto dataDir = std::filesystem::temp_directory_path() / ("caseroll-text-bench-" + std::to_string(::getpid()));
    UiToolkit::registerComponents(ComponentRegistry::instance());
    Engine::Config config;
    config.contentPath = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform";
    config.dataPath = dataDir;
    {
        Engine engine(config);
        Application::setScreenSize(540, 960);
        GameObject* canvas = Canvas::createRoot("Canvas");
        for (int i = 0; i < 64; ++i) {
            GameObject* label = GameObject::create("Name", canvas);
            RectTransform::of(*label).sizeDelta = {232, 34};
            label->transform().setLocalPosition({(i % 4) * 120.0f - 180.0f, 450.0f - (i / 4) * 56.0f, 0.0f});
            Text* text = label->addComponent<Text>();
            text->text = i % 3 == 0 ? "Karambit \"Copper Lattice\" StatTrack " + std::to_string(i)
                                    : "AK-47 \"Redline\" " + std::to_string(i);
            text->fontSize = 20;
            text->alignment = Text::Alignment::MiddleCenter;
            if (mode != Mode::OneLine) {
                text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
                text->verticalOverflow = Text::VerticalOverflow::Truncate;
            }
            if (mode == Mode::BestFit) {
                text->resizeTextForBestFit = true;
                text->resizeTextMinSize = 10;
                text->resizeTextMaxSize = 20;
            }
        }
        engine.step(1.0f / 60.0f);
        platform::GlyphAtlas glyphs;
        platform::SceneDrawer drawer(glyphs);
        platform::DrawList list;
        drawer.build(list, 540, 960);   // rasterise the glyphs once
        for (auto _ : state) {
            list.clear();
            drawer.build(list, 540, 960);
            benchmark::DoNotOptimize(list.commands().data());
        }
    }
    std::filesystem::remove_all(dataDir);
}

void BM_CardNamesOneLine(benchmark::State& state) { cardNames(state, Mode::OneLine); }
void BM_CardNamesWrapped(benchmark::State& state) { cardNames(state, Mode::Wrap); }
void BM_CardNamesBestFit(benchmark::State& state) { cardNames(state, Mode::BestFit); }
BENCHMARK(BM_CardNamesOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardNamesWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardNamesBestFit)->Unit(benchmark::kMicrosecond);

} // namespace
