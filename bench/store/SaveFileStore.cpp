/*
 * Runs the benchmark's operations on a SaveFile that exists between open and close. The sync flag
 * picks both the setting written at open and the file name, so a synced and an unsynced store can
 * share one folder. Filling goes through batches, while set and remove each make one direct call
 * on the file.
 */
#include "SaveFileStore.h"

#include "store/SaveBatch.h"

#include "engine/services/Settings.h"

#include <stdexcept>

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;

SaveFileStore::SaveFileStore(std::string folder, bool sync) : folder(std::move(folder)), sync(sync) {}

std::string SaveFileStore::name() const
{
    return sync ? "save file" : "save file, no sync";
}

std::string SaveFileStore::fileName() const
{
    return sync ? "bench" : "bench-nosync";
}

void SaveFileStore::open()
{
    // Written before the SaveFile is constructed, so its constructor already finds this store's
    // value.
    engine::Settings::set("store_sync", sync ? "true" : "false");
    file = std::make_unique<SaveFile>(fileName(), folder);
    if (!file->IsOpen())
        throw std::runtime_error("cannot open the bench save file in " + folder);
}

void SaveFileStore::close()
{
    file.reset();
}

void SaveFileStore::destroy()
{
    SaveFile::DeleteSaveFile(fileName(), folder);
}

void SaveFileStore::load(const std::vector<std::string>& keys, const std::vector<std::string>& texts)
{
    // With 4500 keys the batches start at 0, 2000 and 4000, and the last holds 500.
    constexpr size_t PERCOMMIT = 2000;
    for (size_t at = 0; at < keys.size(); at += PERCOMMIT) {
        SaveBatch batch;
        for (size_t i = at; i < std::min(keys.size(), at + PERCOMMIT); ++i)
            batch.Set(keys[i], texts[i]);
        if (!file->Commit(batch))
            throw std::runtime_error("the save file refused a batch");
    }
}

void SaveFileStore::set(const std::string& key, const std::string& text)
{
    file->Set(key, text);
}

void SaveFileStore::remove(const std::string& key)
{
    file->Delete(key);
}

std::optional<std::string> SaveFileStore::get(const std::string& key)
{
    return file->Get<std::string>(key);
}
