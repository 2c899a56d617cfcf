#pragma once

#include <optional>
#include <string>
#include <vector>

// One key-value store under the benchmark: every set and remove is its own
// durable (or not) transaction. Every store keeps a value as the save file
// does (SaveJson's text of the JSON string) and decodes it on reading.
class BenchStore {
public:
    virtual ~BenchStore() = default;

    // The name printed in the table, e.g. "sqlite WAL FULL".
    virtual std::string name() const = 0;
    // Opens (creating when missing) the store in its folder.
    virtual void open() = 0;
    virtual void close() = 0;
    // Deletes the store's files (closed).
    virtual void destroy() = 0;
    // Stores many pairs fast, as few transactions as the store allows.
    virtual void load(const std::vector<std::string>& keys, const std::vector<std::string>& texts) = 0;
    virtual void set(const std::string& key, const std::string& text) = 0;
    virtual void remove(const std::string& key) = 0;
    // The stored text, decoded as the save file decodes it.
    virtual std::optional<std::string> get(const std::string& key) = 0;
};
