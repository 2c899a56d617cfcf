// How long the placeholder content takes: its dearest picture (a skin
// texture), a card, and a whole run over the repository's content.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "contentgen/ContentGenerator.h"
#include "contentgen/PlaceholderPainter.h"
#include "contentgen/TextPainter.h"

namespace fs = std::filesystem;

namespace {

// The TextPainter constructor opens this file, so each benchmark that builds one throws if the
// font is not installed at this path.
const char* const fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Font and painter are built before the loop, so only drawing, PNG encoding and the file write are
// timed. Each iteration overwrites the same file.
void BM_SkinTextureDrawAndWrite(benchmark::State& state)
{
    TextPainter text(fontFile);
    PlaceholderPainter painter(text);
    const fs::path file = fs::temp_directory_path() / "caseroll-bench-skin.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(painter.skinTexture(1024, "akr / Worm").savePng(file));
    fs::remove(file);
}
BENCHMARK(BM_SkinTextureDrawAndWrite)->Unit(benchmark::kMillisecond);

// Times drawing alone, with no file written; DoNotOptimize keeps the compiler from dropping the
// unused picture.
void BM_WeaponCardDraw(benchmark::State& state)
{
    TextPainter text(fontFile);
    PlaceholderPainter painter(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(painter.weapon(256, 192, "desert eagle", "Violet Flame", {0xC2, 0x40, 0xA0, 255}, "pistol"));
}
BENCHMARK(BM_WeaponCardDraw)->Unit(benchmark::kMicrosecond);

void BM_WholeContent(benchmark::State& state)
{
    const fs::path out = fs::temp_directory_path() / "caseroll-bench-content";
    // The argument is the thread count, so the registration below compares 1 thread with 6.
    ContentGenerator::Options options{CASEROLL_CONTENT_DIR, CONTENTGEN_DESCRIPTION_FILE, out,
                                      static_cast<int>(state.range(0))};
    // The generator is built inside the loop, so its setup counts too. The output folder is
    // removed only after the last iteration, so the second one finds the first one's files in
    // place.
    for (auto _ : state) {
        ContentGenerator generator(options);
        if (!generator.run())
            state.SkipWithError("the generator failed");
    }
    fs::remove_all(out);
}
BENCHMARK(BM_WholeContent)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
