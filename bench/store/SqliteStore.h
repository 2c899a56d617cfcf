#pragma once

#include "BenchStore.h"

struct sqlite3;
struct sqlite3_stmt;

// SQLite with one table (key TEXT PRIMARY KEY, value TEXT), prepared
// statements kept for the store's life, in a journal mode ("WAL" or
// "DELETE") and a synchronous setting ("FULL", "NORMAL", "OFF").
class SqliteStore : public BenchStore {
public:
    SqliteStore(const std::string& folder, const std::string& journal, const std::string& synchronous);
    ~SqliteStore() override;

    std::string name() const override;
    void open() override;
    void close() override;
    void destroy() override;
    void load(const std::vector<std::string>& keys, const std::vector<std::string>& texts) override;
    void set(const std::string& key, const std::string& text) override;
    void remove(const std::string& key) override;
    std::optional<std::string> get(const std::string& key) override;

private:
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void step(sqlite3_stmt* statement, const std::string& key, const std::string* text);

    std::string path;
    std::string journal;
    std::string synchronous;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* find = nullptr;
};
