// A craft on a durable save file: the new weapon stored and the ten picks
// deleted in one batch (Crafting::craft), against the same eleven changes
// as eleven commits of their own. Every iteration starts from ten freshly
// stored picks; storing them is not timed.

#include "engine/services/Log.h"
#include "inventory/Crafting.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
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

// Runs one and the same craft two ways against a small inventory kept in a temporary folder. Each
// benchmark makes its own Workshop, which loads a four-row catalog, opens the save file and undoes
// both when it goes. Each iteration stops the clock, lets refill store new picks, and starts it
// again for the deletes and the write of the new weapon. The finished weapons are left in the
// store by CraftElevenCommits, so its file gains one per iteration.
constexpr int kPicks = 10;

class Workshop {
public:
    Workshop()
    {
        engine::Log::setEchoToStderr(false);
        // One "c" row for the picks and three "unc" rows to craft into; the size check in
        // CraftElevenCommits relies on exactly those three.
        InventoryItemsController::startUp().loadFromText(R"([
            {"Key":"akr","SkinName":"Teal Lattice","Price":"0.08","Collection":"origin","Rarity":"c"},
            {"Key":"usp","SkinName":"Fiend","Price":"0.45","Collection":"origin","Rarity":"unc"},
            {"Key":"tec-9","SkinName":"Aurora","Price":"0.6","Collection":"origin","Rarity":"unc"},
            {"Key":"ump45","SkinName":"Pixel V2","Price":"0.8","Collection":"origin","Rarity":"unc"}])", "bench");
        SkinsController::resetForTests();
        SkinsController::init();
        SellItem::resetForTests();
        folder_ = std::filesystem::temp_directory_path() / ("caseroll-craft-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        database_ = std::make_unique<SaveFile>("inventory", folder_.string());
    }
    ~Workshop()
    {
        // The save file is closed before its folder is deleted. The resets then clear process-wide
        // state, so the next benchmark's Workshop starts from nothing.
        database_.reset();
        std::filesystem::remove_all(folder_);
        InventoryItemsController::resetForTests();
        SkinsController::resetForTests();
        SellItem::resetForTests();
    }
    SaveFile& database() { return *database_; }
    // Returns a reference to picks_, which the next call clears, so callers must finish with the
    // picks within their iteration.
    const std::vector<InventoryItem>& refill()
    {
        picks_.clear();
        SaveBatch batch;
        for (int i = 0; i < kPicks; ++i) {
            // Both number arguments take next_, which is not reset between refills: the first call
            // gives 1 to 10, the second 11 to 20.
            picks_.emplace_back(true, false, false, std::string("origin"), 1, std::string("c"), std::string("akr"),
                                std::string("Teal Lattice"), next_, next_, false);
            batch.Set(SaveKeys::forItem(picks_.back()), picks_.back());
            ++next_;
        }
        database_->Commit(batch);
        return picks_;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SaveFile> database_;
    std::vector<InventoryItem> picks_;
    int64_t next_ = 1;
};

void CraftElevenCommits(benchmark::State& state)
{
    Workshop workshop;
    const std::vector<WeaponItem> candidates = Crafting::candidatesOf("unc");
    // Also guards the fixed candidates[1] below against a short list.
    if (candidates.size() != 3)
        return state.SkipWithError("the skin list has no three candidates");
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<InventoryItem>& picks = workshop.refill();
        state.ResumeTiming();
        for (const InventoryItem& pick : picks)
            workshop.database().Delete(SaveKeys::forItem(pick));
        const WeaponItem& skin = candidates[1];
        // The offset keeps the new weapon's number clear of the picks' own: with a first pick of 1
        // it is 1,000,001, while twenty refills only reach 200.
        InventoryItem made(true, false, false, skin.collection, skin.skinIndex, skin.rarity, skin.gunkey,
                           skin.skinkey, 1'000'000 + picks.front().time, picks.front().time, false);
        workshop.database().Set(SaveKeys::forItem(made), made);
    }
}

void CraftOneBatch(benchmark::State& state)
{
    Workshop workshop;
    const std::vector<WeaponItem> candidates = Crafting::candidatesOf("unc");
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<InventoryItem>& picks = workshop.refill();
        state.ResumeTiming();
        Crafting::Result result = Crafting::craft(workshop.database(), picks, candidates);
        // Without this check a craft that was refused would be reported as a very quick one.
        if (result.outcome != Crafting::Outcome::Crafted)
            state.SkipWithError("the craft did not happen");
    }
}

} // namespace

BENCHMARK(CraftElevenCommits)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CraftOneBatch)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
