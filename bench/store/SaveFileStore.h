/*
 * Adapts a SaveFile to the BenchStore interface: the constructor records only folder and flag, and
 * open creates the file object that the other operations work on.
 */
#pragma once

#include "BenchStore.h"

#include "store/SaveFile.h"

#include <memory>

// The game's save file, with commits synced (the default) or not.
class SaveFileStore : public BenchStore {
public:
    SaveFileStore(std::string folder, bool sync);

    std::string name() const override;
    void open() override;
    void close() override;
    void destroy() override;
    void load(const std::vector<std::string>& keys, const std::vector<std::string>& texts) override;
    void set(const std::string& key, const std::string& text) override;
    void remove(const std::string& key) override;
    std::optional<std::string> get(const std::string& key) override;

private:
    std::string fileName() const;

    std::string folder;
    bool sync;
    // Null before open and after close; load, set, remove and get need it set.
    std::unique_ptr<Orlindel::Tallybook::SaveFile> file;
};
