// The save file against SQLite on a game-like workload: keys like
// "123456789akr", values of about 350 bytes, N = 100, 1,000 and 10,000.
// Phases: store N new keys, replace them all, delete a tenth, load all
// after a reopen, delete all the rest. Each phase runs once per store with
// syncing on (SQLite synchronous=FULL) and off (synchronous=OFF), one
// transaction per operation. Both sides store the same JSON text and decode
// it on loading (SaveJson), so the figures compare the stores. Prints
// microseconds per operation, our bytes written and syncs per operation, and
// the ratio ours / SQLite.
//
// Usage: store_bench [folder] [largest N]   (folder default: ./store-bench-data)
#include "store/FaultFileSystem.h"
#include "store/PosixFileSystem.h"
#include "store/SaveFile.h"
#include "store/SaveJson.h"

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Orlindel::Tallybook::SaveFile;

struct Workload {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::vector<std::string> replacements;
};

Workload makeWorkload(int n)
{
    std::mt19937 random(7);
    Workload w;
    for (int i = 0; i < n; ++i) {
        w.keys.push_back(std::to_string(100000000 + random() % 900000000) + "akr");
        auto value = [&] {
            std::string text = "{\"$id\":\"1\",\"isitgun\":true,\"collection\":\"furious\",\"skin_index\":" +
                               std::to_string(random() % 1000) + ",\"truetime\":" +
                               std::to_string(639000000000000000LL + random()) + ",\"gun_name\":\"ak47\"";
            text += ",\"pad\":\"" + std::string(350 - 16 - text.size(), 'x') + "\"}";
            return text;
        };
        w.values.push_back(value());
        w.replacements.push_back(value());
    }
    return w;
}

struct Phase {
    const char* name;
    double microsPerOp = 0;
    double bytesPerOp = 0;
    double syncsPerOp = 0;
};

template <typename F>
double timeIt(int ops, F&& body)
{
    auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ops;
}

std::vector<Phase> runOurs(const std::string& folder, const Workload& w, bool sync)
{
    engine::Settings::set("store_sync", sync ? "true" : "false");
    auto files = std::make_shared<Treewright::FaultFileSystem>(std::make_shared<Treewright::PosixFileSystem>());
    auto& plan = files->plan();
    SaveFile::DeleteSaveFile("bench", folder, *files);
    int n = static_cast<int>(w.keys.size());
    int tenth = std::max(1, n / 10);
    std::vector<Phase> phases = {{"store new"}, {"replace"}, {"delete"}, {"load all after reopen"}, {"delete all"}};
    auto measure = [&](Phase& phase, int ops, const std::function<void()>& body) {
        int64_t bytes = plan.bytesWritten();
        int64_t syncs = plan.syncs();
        phase.microsPerOp = timeIt(ops, body);
        phase.bytesPerOp = double(plan.bytesWritten() - bytes) / ops;
        phase.syncsPerOp = double(plan.syncs() - syncs) / ops;
    };
    auto file = std::make_unique<SaveFile>("bench", folder, files);
    if (!file->IsOpen())
        throw std::runtime_error("cannot open the bench save file in " + folder);
    measure(phases[0], n, [&] {
        for (int i = 0; i < n; ++i)
            file->Set(w.keys[i], w.values[i]);
    });
    measure(phases[1], n, [&] {
        for (int i = 0; i < n; ++i)
            file->Set(w.keys[i], w.replacements[i]);
    });
    measure(phases[2], tenth, [&] {
        for (int i = 0; i < tenth; ++i)
            file->Delete(w.keys[i]);
    });
    size_t loaded = 0;
    measure(phases[3], n - tenth, [&] {
        file.reset();
        file = std::make_unique<SaveFile>("bench", folder, files);
        std::vector<std::string> keys = file->GetKeys().value_or(std::vector<std::string>{});
        for (const std::string& key : keys)
            loaded += file->Get<std::string>(key, "").size();
    });
    measure(phases[4], n - tenth, [&] {
        for (int i = tenth; i < n; ++i)
            file->Delete(w.keys[i]);
    });
    if (loaded == 0 || !file->GetKeys()->empty())
        throw std::runtime_error("the save file lost data");
    file.reset();
    SaveFile::DeleteSaveFile("bench", folder, *files);
    return phases;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

struct Statement {
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    sqlite3_stmt* handle = nullptr;
};

sqlite3* openSqlite(const std::string& path, bool sync)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    exec(db, sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    exec(db, "CREATE TABLE IF NOT EXISTS items (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    return db;
}

std::vector<Phase> runSqlite(const std::string& folder, const Workload& w, bool sync)
{
    std::string path = folder + "/bench.sqlite";
    std::filesystem::remove(path);
    int n = static_cast<int>(w.keys.size());
    int tenth = std::max(1, n / 10);
    std::vector<Phase> phases = {{"store new"}, {"replace"}, {"delete"}, {"load all after reopen"}, {"delete all"}};
    sqlite3* db = openSqlite(path, sync);
    auto put = [&](const std::string& key, const std::string& value) {
        std::string text = Orlindel::Tallybook::SaveJson::encode(value);
        exec(db, "BEGIN");
        Statement s(db, "INSERT OR REPLACE INTO items (key, value) VALUES (?, ?)");
        sqlite3_bind_text(s.handle, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(s.handle, 2, text.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(s.handle);
        exec(db, "COMMIT");
    };
    auto remove = [&](const std::string& key) {
        exec(db, "BEGIN");
        Statement s(db, "DELETE FROM items WHERE key = ?");
        sqlite3_bind_text(s.handle, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(s.handle);
        exec(db, "COMMIT");
    };
    phases[0].microsPerOp = timeIt(n, [&] {
        for (int i = 0; i < n; ++i)
            put(w.keys[i], w.values[i]);
    });
    phases[1].microsPerOp = timeIt(n, [&] {
        for (int i = 0; i < n; ++i)
            put(w.keys[i], w.replacements[i]);
    });
    phases[2].microsPerOp = timeIt(tenth, [&] {
        for (int i = 0; i < tenth; ++i)
            remove(w.keys[i]);
    });
    size_t loaded = 0;
    phases[3].microsPerOp = timeIt(n - tenth, [&] {
        sqlite3_close(db);
        db = openSqlite(path, sync);
        Statement keys(db, "SELECT key FROM items ORDER BY key");
        while (sqlite3_step(keys.handle) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(keys.handle, 0));
            Statement get(db, "SELECT value FROM items WHERE key = ?");
            sqlite3_bind_text(get.handle, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(get.handle) == SQLITE_ROW) {
                std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(get.handle, 0)),
                                      static_cast<size_t>(sqlite3_column_bytes(get.handle, 0)));
                loaded += Orlindel::Tallybook::SaveJson::decode(text).get<std::string>().size();
            }
        }
    });
    phases[4].microsPerOp = timeIt(n - tenth, [&] {
        for (int i = tenth; i < n; ++i)
            remove(w.keys[i]);
    });
    sqlite3_close(db);
    std::filesystem::remove(path);
    if (loaded == 0)
        throw std::runtime_error("sqlite lost data");
    return phases;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "store-bench-data";
    int largest = argc > 2 ? std::stoi(argv[2]) : 10000;
    std::filesystem::create_directories(folder);
    engine::Log::setEchoToStderr(false);
    std::printf("%-6s %-5s %-22s %12s %12s %12s %12s %8s\n", "N", "sync", "phase", "ours us/op", "sqlite us/op",
                "ratio", "bytes/op", "syncs/op");
    for (int n : {100, 1000, 10000}) {
        if (n > largest)
            break;
        Workload w = makeWorkload(n);
        for (bool sync : {true, false}) {
            std::vector<Phase> ours = runOurs(folder, w, sync);
            std::vector<Phase> theirs = runSqlite(folder, w, sync);
            for (size_t i = 0; i < ours.size(); ++i)
                std::printf("%-6d %-5s %-22s %12.1f %12.1f %12.2f %12.0f %8.2f\n", n, sync ? "on" : "off",
                            ours[i].name, ours[i].microsPerOp, theirs[i].microsPerOp,
                            ours[i].microsPerOp / theirs[i].microsPerOp, ours[i].bytesPerOp, ours[i].syncsPerOp);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
