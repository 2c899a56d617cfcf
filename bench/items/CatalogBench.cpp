// Catalog load and lookup costs: a catalog text of 5,000 rows, and batches of
// 100,000 price, row and display-name lookups against it.

#include "engine/services/Log.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/SellItem.h"
#include "items/SmallSkinsController.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kLookups = 100'000;

// Fifty guns share the rows, 100 rows each, so the skin name is what makes a pair unique: row 57
// is gun7 with "Skin Name 57".
std::string gunOf(int i) { return "gun" + std::to_string(i % 50); }
std::string skinOf(int i) { return "Skin Name " + std::to_string(i); }

const std::string& catalogText()
{
    // Built on the first call and kept, so later calls hand back the same text.
    static const std::string text = [] {
        std::string t = "[";
        for (int i = 0; i < kRows; ++i) {
            if (i > 0)
                t += ",\n";
            // Row 1000 gets gun0, "Skin Name 1000", col0 and the price 3.25f; the price is a
            // quoted string with a trailing f, which the loader has to read as a number.
            t += R"({"Key":")" + gunOf(i) + R"(","SkinName":")" + skinOf(i) + R"(","Price":")" +
                 std::to_string(i % 997) + ".25f" + R"(","Collection":"col)" + std::to_string(i % 40) +
                 R"(","Rarity":"r"})";
        }
        return t + "]";
    }();
    return text;
}

// Keys in a scattered order; one in ten names no row.
const std::vector<std::pair<std::string, std::string>>& lookupKeys()
{
    static const std::vector<std::pair<std::string, std::string>> keys = [] {
        std::vector<std::pair<std::string, std::string>> k;
        for (int i = 0; i < kLookups; ++i) {
            // 7919 shares no factor with 5,000, so each run of 5,000 lookups visits every row
            // number once; lookup 1 lands on row 2919. The largest product, 791,892,081, still
            // fits an int.
            int row = (i * 7919) % kRows;
            // A miss keeps a real gun and swaps the skin name alone, so 90,000 of the 100,000
            // pairs name a row.
            k.emplace_back(gunOf(row), i % 10 == 0 ? "missing" : skinOf(row));
        }
        return k;
    }();
    return keys;
}

void quietLog() { engine::Log::setEchoToStderr(false); }

void BM_LoadCatalog5000Rows(benchmark::State& state)
{
    quietLog();
    for (auto _ : state) {
        // A new controller for each pass, so its construction and destruction are timed along with
        // the load.
        InventoryItemsController catalog;
        catalog.loadFromText(catalogText(), "bench");
        benchmark::DoNotOptimize(catalog.InventoryItems().data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadCatalog5000Rows)->Unit(benchmark::kMillisecond);

// The process catalog and price list over the 5,000 rows.
void loadProcessCatalog()
{
    quietLog();
    InventoryItemsController::resetForTests();
    InventoryItemsController& catalog = InventoryItemsController::startUp();
    catalog.loadFromText(catalogText(), "bench");
    // Comes after the load, so that the price list covers these rows.
    SellItem::initprices();
}

void BM_PriceLookups100k(benchmark::State& state)
{
    loadProcessCatalog();
    for (auto _ : state) {
        float sum = 0;
        for (const auto& [gun, skin] : lookupKeys())
            sum += SellItem::getCurrentPrice(gun, skin);
        // Keeps the sum in use, or the compiler could drop the lookups that feed it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PriceLookups100k)->Unit(benchmark::kMillisecond);

void BM_RowLookups100k(benchmark::State& state)
{
    loadProcessCatalog();
    const InventoryItemsController& catalog = *InventoryItemsController::Instance();
    for (auto _ : state) {
        size_t found = 0;
        // Adds one for a row and nothing for a null, so misses are timed but not counted.
        for (const auto& [gun, skin] : lookupKeys())
            found += catalog.getInventoryItemByKeys(gun, skin) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_RowLookups100k)->Unit(benchmark::kMillisecond);

void BM_DisplayNames100k(benchmark::State& state)
{
    std::vector<InventoryItem> items;
    // The items are built ahead of the timed loop. Even ones are a karambit and odd ones an akr,
    // and the skin names repeat after 5,000.
    for (int i = 0; i < kLookups; ++i)
        items.emplace_back(true, false, false, false, false, "col", -1, "r", i % 2 ? "akr" : "karambit",
                           skinOf(i % kRows), i, i, false, -1, "", "", "", "");
    for (auto _ : state) {
        size_t length = 0;
        for (const InventoryItem& item : items)
            length += SmallSkinsController::formateFullName(item).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_DisplayNames100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
