// Costs of the clicker's heaviest tap (a manual tap that runs a burst of 5
// automatic taps, every counter and balance written to the preferences) and
// of drawing one price-game round from a catalog of 5,000 rows.
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "items/InventoryItemsController.h"
#include "progression/Clicker.h"
#include "progression/PriceGameRules.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 5000;

std::string catalogText()
{
    std::string text = "[";
    for (int i = 0; i < kRows; ++i) {
        if (i > 0)
            text += ",\n";
        // Prices 0.25 to 199.25, so about half the rows are in the game's 10 to 100.
        text += R"({"Key":"gun)" + std::to_string(i % 50) + R"(","SkinName":"Skin )" + std::to_string(i) +
                R"(","Price":")" + std::to_string(i % 200) + R"(.25","Collection":"col)" + std::to_string(i % 40) +
                R"(","Rarity":"r"})";
    }
    return text + "]";
}

void loadCatalog()
{
    engine::Log::setEchoToStderr(false);
    InventoryItemsController::resetForTests();
    InventoryItemsController::startUp().loadFromText(catalogText(), "bench");
}

void BM_ManualTapWithABurstOfFive(benchmark::State& state)
{
    loadCatalog();
    engine::Preferences& preferences = engine::Preferences::instance();
    preferences.close();
    preferences.setInt("upgradeTypea", 5);
    preferences.setInt("upgradeTypeg", 5);
    preferences.setInt("upgradeTypem", 5);
    for (auto _ : state) {
        preferences.setInt("auto_clicks", 29);
        preferences.setInt("clicked_in_circle", 0); // no item granted: the store stays out of it
        benchmark::DoNotOptimize(Clicker::click(false));
    }
    preferences.close();
}
BENCHMARK(BM_ManualTapWithABurstOfFive)->Unit(benchmark::kMicrosecond);

void BM_PriceGameRoundFrom5000Rows(benchmark::State& state)
{
    loadCatalog();
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    for (auto _ : state) {
        auto round = PriceGameRules::drawRound(
            [catalog] { return catalog->getRandomInventoryItemTillSomePrice(10, 100); });
        benchmark::DoNotOptimize(round);
    }
}
BENCHMARK(BM_PriceGameRoundFrom5000Rows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
