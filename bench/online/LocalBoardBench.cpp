// The local backing under a leaderboard's load: 1,000 entries posted, then
// the top 100 read the way the board panel reads them. The peer is the same
// query on the tree itself, without the client's thread and its file saves,
// which is the least any backing can cost.
#include "online/Database.h"
#include "online/LocalBackend.h"
#include "online/Tree.h"
#include "online/Value.h"

#include "engine/services/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kEntries = 1000;

online::Json entry(int i)
{
    char id[13];
    std::snprintf(id, sizeof id, "%012d", i);
    return online::Json{{"id", id}, {"nickname", "player" + std::to_string(i)}, {"icon", i % 30},
                        {"count_of_need", (i * 7919) % 100000}};
}

std::string idOf(int i)
{
    char id[13];
    std::snprintf(id, sizeof id, "%012d", i);
    return id;
}

std::filesystem::path freshFolder()
{
    auto folder = std::filesystem::temp_directory_path() / ("caseroll-online-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

online::Reference board(const std::shared_ptr<online::Database>& database)
{
    return database->root().child("Leaders").child("Global").child("Gold");
}

// Each post waits for its own save, as a player's single write does.
void BM_PostEntriesOneByOne(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = freshFolder();
        auto database = online::Database::open(std::make_unique<online::LocalBackend>(folder), "local");
        state.ResumeTiming();
        for (int i = 0; i < kEntries; ++i)
            board(database).child(idOf(i)).set(entry(i)).wait();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PostEntriesOneByOne)->Unit(benchmark::kMillisecond);

// All posts queued at once: writes made during a save share the next one.
void BM_PostEntriesQueued(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = freshFolder();
        auto database = online::Database::open(std::make_unique<online::LocalBackend>(folder), "local");
        state.ResumeTiming();
        online::Future last;
        for (int i = 0; i < kEntries; ++i)
            last = board(database).child(idOf(i)).set(entry(i));
        last.wait();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PostEntriesQueued)->Unit(benchmark::kMillisecond);

void BM_ReadTop100(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    auto folder = freshFolder();
    auto database = online::Database::open(std::make_unique<online::LocalBackend>(folder), "local");
    online::Future last;
    for (int i = 0; i < kEntries; ++i)
        last = board(database).child(idOf(i)).set(entry(i));
    last.wait();
    size_t rows = 0;
    for (auto _ : state) {
        online::Future read = board(database).orderByChild("count_of_need").limitToLast(100).get();
        read.wait();
        rows = read.result().snapshot.children().size();
    }
    if (rows != 100)
        state.SkipWithError("the read did not give 100 rows");
}
BENCHMARK(BM_ReadTop100)->Unit(benchmark::kMicrosecond);

void BM_ReadTop100TreeItself(benchmark::State& state)
{
    online::Tree tree;
    for (int i = 0; i < kEntries; ++i)
        tree.put({"Leaders", "Global", "Gold", idOf(i)}, entry(i));
    online::Query query;
    query.order = online::Query::Order::Child;
    query.child = "count_of_need";
    query.limitToLast = 100;
    size_t rows = 0;
    for (auto _ : state) {
        online::Snapshot snapshot = tree.read({"Leaders", "Global", "Gold"}, query);
        rows = snapshot.children().size();
        benchmark::DoNotOptimize(rows);
    }
    if (rows != 100)
        state.SkipWithError("the read did not give 100 rows");
}
BENCHMARK(BM_ReadTop100TreeItself)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
