// The save file against SQLite (WAL with synchronous=FULL and NORMAL, and
// the rollback journal with FULL) and LMDB (durable, and without syncs), on
// the same game-like records: keys like "123456789akr", values of about 350
// bytes of JSON. For N = 1,000, 10,000 and 100,000 stored keys, each store
// is filled with N keys (few transactions), then measured over M single
// operations, each its own transaction: storing new keys, replacing stored
// ones, deleting, reading, and opening the store again (the save file walks
// its whole store when it opens). Prints microseconds, bytes written, syncs
// and sync rounds per operation (counted for the whole process at the C
// library: SyncCounter), and for the durable stores the ratio of the save
// file's mean time to each anchor's. The stores take turns, one operation
// each, so that a disk shared with other work treats them alike.
//
// Usage: store_bench [folder] [largest N] [M]
//        (defaults: ./store-bench-data, 100000, 1000)
#include "BenchStore.h"
#include "LmdbStore.h"
#include "SaveFileStore.h"
#include "SqliteStore.h"
#include "SyncCounter.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Workload {
    std::vector<std::string> keys;   // the N stored keys
    std::vector<std::string> values; // their values
    std::vector<std::string> fresh;  // M keys not stored
    std::vector<std::string> other;  // M other values
};

std::string record(std::mt19937& random)
{
    std::string text = "{\"$id\":\"1\",\"isitgun\":true,\"collection\":\"furious\",\"skin_index\":" +
                       std::to_string(random() % 1000) + ",\"truetime\":" +
                       std::to_string(639000000000000000LL + random()) + ",\"gun_name\":\"ak47\"";
    return text + ",\"pad\":\"" + std::string(350 - 16 - text.size(), 'x') + "\"}";
}

Workload makeWorkload(int n, int m)
{
    std::mt19937 random(7);
    Workload w;
    std::map<std::string, bool> seen;
    auto newKey = [&] {
        for (;;) {
            std::string key = std::to_string(100000000 + random() % 900000000) + "akr";
            if (seen.emplace(key, true).second)
                return key;
        }
    };
    for (int i = 0; i < n; ++i) {
        w.keys.push_back(newKey());
        w.values.push_back(record(random));
    }
    for (int i = 0; i < m; ++i) {
        w.fresh.push_back(newKey());
        w.other.push_back(record(random));
    }
    return w;
}

struct Figures {
    double micros = 0;
    double bytes = 0;
    double syncs = 0;
    double rounds = 0;
    std::vector<double> samples; // microseconds of each measured slice

    void add(const Figures& more)
    {
        micros += more.micros;
        bytes += more.bytes;
        syncs += more.syncs;
        rounds += more.rounds;
        samples.push_back(more.micros);
    }

    double median() const
    {
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? micros : sorted[sorted.size() / 2];
    }
};

// The totals of running `body` once.
Figures measure(const std::function<void()>& body)
{
    SyncCounter::Totals before = SyncCounter::now();
    auto start = Clock::now();
    body();
    double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    SyncCounter::Totals after = SyncCounter::now();
    return {micros, double(after.bytes - before.bytes), double(after.syncs - before.syncs),
            double(after.rounds - before.rounds), {}};
}

const std::vector<std::string> PHASES = {"set new", "replace", "delete", "get", "open"};
// The stores share a disk with other work: they take turns, one operation
// each, so that they meet the same conditions.
constexpr int SLICE = 1;

// The figures per operation of every phase (rows) for every store
// (columns) at one N.
std::vector<std::vector<Figures>> run(std::vector<std::unique_ptr<BenchStore>>& stores, const Workload& w, int m)
{
    for (auto& store : stores) {
        store->destroy();
        store->open();
        store->load(w.keys, w.values);
    }
    std::mt19937 random(11);
    std::vector<size_t> picks;
    for (int i = 0; i < m; ++i)
        picks.push_back(random() % w.keys.size());
    std::vector<size_t> found(stores.size(), 0);
    std::vector<std::function<void(BenchStore&, size_t, int)>> phases = {
        [&](BenchStore& store, size_t, int i) { store.set(w.fresh[i], w.other[i]); },
        [&](BenchStore& store, size_t, int i) { store.set(w.keys[picks[i]], w.other[i]); },
        [&](BenchStore& store, size_t, int i) { store.remove(w.fresh[i]); },
        [&](BenchStore& store, size_t s, int i) { found[s] += store.get(w.keys[picks[i]]).has_value(); },
    };
    std::vector<std::vector<Figures>> figures(PHASES.size(), std::vector<Figures>(stores.size()));
    for (size_t phase = 0; phase < phases.size(); ++phase) {
        for (int from = 0; from < m; from += SLICE) {
            for (size_t s = 0; s < stores.size(); ++s) {
                figures[phase][s].add(measure([&] {
                    for (int i = from; i < std::min(m, from + SLICE); ++i)
                        phases[phase](*stores[s], s, i);
                }));
            }
        }
        for (Figures& f : figures[phase])
            f = {f.micros / m, f.bytes / m, f.syncs / m, f.rounds / m, std::move(f.samples)};
    }
    for (size_t s = 0; s < stores.size(); ++s) {
        figures.back()[s] = measure([&] {
            stores[s]->close();
            stores[s]->open();
        });
        if (found[s] != static_cast<size_t>(m) || stores[s]->get(w.fresh[0]))
            throw std::runtime_error(stores[s]->name() + " lost data");
        stores[s]->close();
        stores[s]->destroy();
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "store-bench-data";
    int largest = argc > 2 ? std::stoi(argv[2]) : 100000;
    int m = argc > 3 ? std::stoi(argv[3]) : 1000;
    std::filesystem::create_directories(folder);
    folder = std::filesystem::absolute(folder).string();
    engine::Log::setEchoToStderr(false);

    std::vector<std::unique_ptr<BenchStore>> stores;
    stores.push_back(std::make_unique<SaveFileStore>(folder, true));
    stores.push_back(std::make_unique<LmdbStore>(folder, true));
    stores.push_back(std::make_unique<SqliteStore>(folder, "WAL", "FULL"));
    stores.push_back(std::make_unique<SqliteStore>(folder, "WAL", "NORMAL"));
    stores.push_back(std::make_unique<SqliteStore>(folder, "DELETE", "FULL"));
    stores.push_back(std::make_unique<SaveFileStore>(folder, false));
    stores.push_back(std::make_unique<LmdbStore>(folder, false));
    const size_t ours = 0;
    const std::vector<size_t> anchors = {1, 2}; // lmdb, sqlite WAL FULL

    std::printf("%-7s %-8s %-20s %10s %10s %9s %8s %9s %7s %8s\n", "N", "phase", "store", "mean us", "median us",
                "bytes/op", "syncs/op", "rounds/op", "/lmdb", "/walfull");
    for (int n : {1000, 10000, 100000}) {
        if (n > largest)
            break;
        int ops = std::min(n, m);
        Workload w = makeWorkload(n, ops);
        std::vector<std::vector<Figures>> all = run(stores, w, ops);
        for (size_t phase = 0; phase < PHASES.size(); ++phase) {
            for (size_t s = 0; s < stores.size(); ++s) {
                const Figures& f = all[phase][s];
                std::printf("%-7d %-8s %-20s %10.1f %10.1f %9.0f %8.2f %9.2f", n, PHASES[phase].c_str(),
                            stores[s]->name().c_str(), f.micros, f.median(), f.bytes, f.syncs, f.rounds);
                if (s == ours)
                    for (size_t a : anchors)
                        std::printf(" %7.2f", f.micros / all[phase][a].micros);
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
