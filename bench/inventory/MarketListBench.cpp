#include "engine/services/RandomSource.h"
#include "inventory/MarketList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const char* const RARITIES[] = {"c", "unc", "r", "e", "l", "a", "n"};

// A catalog-shaped skin list and its price list, with weapon keys repeated
// the way real catalogs repeat them and price keys in another case.
struct Catalog {
    std::vector<WeaponItem> skins;
    std::vector<SoldItem> prices;
};

Catalog catalogOf(int rows)
{
    Catalog catalog;
    for (int i = 0; i < rows; ++i) {
        std::string gun = "gun" + std::to_string(i % 40);
        std::string skinName = "Skin Name " + std::to_string(i);
        catalog.skins.emplace_back("origin", gun, skinName, skinName, RARITIES[i % 7], -1, 0);
        std::string upper = skinName;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        catalog.prices.emplace_back(gun, upper, 0.125f * static_cast<float>(i % 97));
    }
    return catalog;
}

// The whole worker task: building the list and its price pass through an
// index built once.
void BM_MarketBuildAndPrice(benchmark::State& state)
{
    Catalog catalog = catalogOf(static_cast<int>(state.range(0)));
    engine::RandomSource counts(1);
    for (auto _ : state) {
        auto entries = MarketList::buildPriced(catalog.skins, catalog.prices, counts);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_MarketBuildAndPrice)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The price pass alone over a built list, index built each time.
void BM_MarketPricePass(benchmark::State& state)
{
    Catalog catalog = catalogOf(static_cast<int>(state.range(0)));
    engine::RandomSource counts(1);
    auto entries = MarketList::build(catalog.skins, counts);
    for (auto _ : state) {
        MarketList::checkPrices(entries, MarketList::PriceIndex(catalog.prices));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_MarketPricePass)->Arg(5000)->Unit(benchmark::kMillisecond);

// A priced list of 10,000 entries.
std::vector<ServerItem> tenThousandEntries()
{
    Catalog catalog = catalogOf(6400);
    engine::RandomSource counts(1);
    auto built = MarketList::buildPriced(catalog.skins, catalog.prices, counts);
    built.resize(std::min<size_t>(built.size(), 10000));
    return built;
}

// What the main thread does with a finished list of 10,000 entries: keep a
// copy in generation order, shuffle the shown list.
void BM_MarketContinuation(benchmark::State& state)
{
    std::vector<ServerItem> built = tenThousandEntries();
    engine::RandomSource rng(2);
    for (auto _ : state) {
        state.PauseTiming();
        auto result = built;
        state.ResumeTiming();
        std::vector<ServerItem> coppy = result;
        MarketList::shuffle(result, rng);
        benchmark::DoNotOptimize(coppy.data());
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["entries"] = static_cast<double>(built.size());
}
BENCHMARK(BM_MarketContinuation)->Unit(benchmark::kMillisecond);

// The same with lists that share their entries (each list holds references,
// as the tab's three lists do), the form the continuation should take.
void BM_MarketContinuationShared(benchmark::State& state)
{
    std::vector<ServerItem> built = tenThousandEntries();
    std::vector<std::shared_ptr<ServerItem>> shared;
    for (ServerItem& item : built)
        shared.push_back(std::make_shared<ServerItem>(std::move(item)));
    engine::RandomSource rng(2);
    for (auto _ : state) {
        std::vector<std::shared_ptr<ServerItem>> coppy = shared;
        std::vector<std::shared_ptr<ServerItem>> itemsList = shared;
        MarketList::shuffle(itemsList, rng);
        benchmark::DoNotOptimize(coppy.data());
        benchmark::DoNotOptimize(itemsList.data());
    }
    state.counters["entries"] = static_cast<double>(shared.size());
}
BENCHMARK(BM_MarketContinuationShared)->Unit(benchmark::kMillisecond);

// A search over the full list, the text typed into the field.
void BM_MarketSearch(benchmark::State& state)
{
    Catalog catalog = catalogOf(5000);
    engine::RandomSource counts(1);
    auto entries = MarketList::build(catalog.skins, counts);
    for (auto _ : state) {
        auto found = MarketList::search(entries, "GUN1 skin");
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_MarketSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
