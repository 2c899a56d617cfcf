#pragma once

#include "BenchStore.h"

#include <cstdint>

struct MDB_env;

// LMDB with its default, durable commits (or MDB_NOSYNC), one database, one
// write transaction per Set and Remove.
class LmdbStore : public BenchStore {
public:
    LmdbStore(const std::string& folder, bool sync);
    ~LmdbStore() override;

    std::string name() const override;
    void open() override;
    void close() override;
    void destroy() override;
    void load(const std::vector<std::string>& keys, const std::vector<std::string>& texts) override;
    void set(const std::string& key, const std::string& text) override;
    void remove(const std::string& key) override;
    std::optional<std::string> get(const std::string& key) override;

private:
    std::string folder;
    bool sync;
    MDB_env* env = nullptr;
    unsigned int dbi = 0;
};
