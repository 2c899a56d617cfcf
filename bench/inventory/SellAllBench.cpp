// Selling everything from 1,000 priced items on a durable save file: the
// keys deleted one by one, each its own commit, against all of them in one
// batch (ItemSale::sellAll). Every iteration starts from the same refilled
// store; the refill is not timed.

#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "inventory/ItemSale.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "items/SellItem.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

namespace {

// Fills a save file with identical weapons and empties it again by two routes. The Inventory class
// owns the temporary folder, the open file and the one-row catalog that gives the weapons their
// price. Each benchmark builds its own and calls refill with the clock stopped, so the timed part
// covers both pricing the store and deleting from it.
constexpr int kItems = 1000;

class Inventory {
public:
    Inventory()
    {
        engine::Log::setEchoToStderr(false);
        InventoryItemsController::startUp().loadFromText(
            R"([{"Key":"akr","SkinName":"genesis","Price":"2.5","Collection":"origin","Rarity":"r"}])", "bench");
        SellItem::resetForTests();
        folder_ = std::filesystem::temp_directory_path() / ("caseroll-sellall-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        database_ = std::make_unique<SaveFile>("inventory", folder_.string());
    }
    ~Inventory()
    {
        // The file has to be closed before its folder is removed; the catalog and sale state are
        // process-wide and are reset for the next benchmark.
        database_.reset();
        std::filesystem::remove_all(folder_);
        InventoryItemsController::resetForTests();
        SellItem::resetForTests();
    }
    SaveFile& database() { return *database_; }
    void refill()
    {
        SaveBatch batch;
        for (int i = 0; i < kItems; ++i) {
            // The numbers restart at 0 on every call, so each refill writes the same thousand
            // items. The last flag is set on every tenth one (0, 10, up to 990), 100 in all.
            InventoryItem item(true, false, false, std::string("origin"), 1, std::string("r"), std::string("akr"),
                               std::string("genesis"), i, i, i % 10 == 0);
            batch.Set(SaveKeys::forItem(item), item);
        }
        database_->Commit(batch);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SaveFile> database_;
};

void SellAllKeyByKey(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state) {
        state.PauseTiming();
        inventory.refill();
        state.ResumeTiming();
        // ItemSale::Inventory is the priced result, not the class above. Its keys are gathered
        // before the first delete, so the loop does not walk the store while changing it.
        ItemSale::Inventory priced = ItemSale::priceOfInventory(inventory.database());
        for (const std::string& key : priced.keys)
            inventory.database().Delete(key);
        engine::Preferences::instance().setFloat("gold", priced.total);
        benchmark::DoNotOptimize(priced.total);
    }
    // Counts stored items, not commits, so both benchmarks report a comparable rate: five
    // iterations make 5,000 items.
    state.SetItemsProcessed(state.iterations() * kItems);
}

void SellAllOneBatch(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state) {
        state.PauseTiming();
        inventory.refill();
        state.ResumeTiming();
        std::optional<float> paid = ItemSale::sellAll(inventory.database());
        benchmark::DoNotOptimize(paid);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

} // namespace

// The count is fixed at five because a single iteration here can take up to 1,000 separate
// commits.
BENCHMARK(SellAllKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SellAllOneBatch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
