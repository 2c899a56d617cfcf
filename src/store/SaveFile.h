#pragma once

#include "store/SaveBatch.h"
#include "store/SaveJson.h"
#include "store/SaveValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Treewright {
class BplusTreeBytes;
class FileSystem;
} // namespace Treewright

namespace Orlindel::Tallybook {

// The key-value save file: string keys, values stored as JSON text, kept in
// the pair <name>.save (the tree file) and <name>.block (the block file) in
// one folder. Every Set and Delete commits before it returns. Use of a closed
// file is logged as an error and has no other effect. Formats:
// docs/store-format.md.
//
// Opening never throws: a damaged or half pair is renamed aside and a fresh
// pair is made; a pair that another owner holds, a missing folder or a bad
// name leave the file closed with an error in the log. Each commit syncs to
// disk unless the setting "store_sync" is "false". Main thread only.
class SaveFile {
public:
    // Called with (gun_name, skin_name) before a value whose SaveValue trait
    // reports a market unlock is stored.
    using UnlockHook = std::function<void(const std::string& gunName, const std::string& skinName)>;

    // Replaces the process-wide unlock hook (an empty function removes it).
    static void SetNamelessUnlockHook(UnlockHook hook);

    // Opens (or creates) the pair `filename` in the persistent data folder.
    explicit SaveFile(const std::string& filename);
    // Opens (or creates) the pair `filename` in the folder `path`.
    SaveFile(const std::string& filename, const std::string& path);
    // As above over another file layer (tests: in-memory and faulty files).
    SaveFile(const std::string& filename, const std::string& path, std::shared_ptr<Treewright::FileSystem> files);
    // Closes the pair if it is open (uncommitted nothing: every change is
    // committed already).
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Stores `value` under `key`, replacing an earlier value, and commits.
    // Throws Treewright::BplusTreeBadKeyValue for a key over 255 UTF-8 bytes
    // (after the market unlock); a failed Set is rolled back.
    template <typename T>
    void Set(const std::string& key, const T& value)
    {
        if (!open) {
            logClosed("set");
            return;
        }
        if constexpr (HasMarketUnlock<T>) {
            if (auto unlock = SaveValue<T>::marketUnlock(value))
                runUnlockHook(unlock->first, unlock->second);
        }
        storeText(key, SaveJson::encode(SaveValue<T>::toJson(value)));
    }

    // The value under `key` read back as a T; `defaultValue` when the key is
    // not stored; T{} (not the default) on a closed file. A stored text that
    // does not fit T throws nlohmann::json::exception.
    template <typename T>
    T Get(const std::string& key, const T& defaultValue)
    {
        if (!open) {
            logClosed("get");
            return T{};
        }
        std::optional<nlohmann::ordered_json> value = loadValue(key);
        if (!value)
            return defaultValue;
        return SaveValue<T>::fromJson(*value);
    }

    // The value under `key`, or none when it is not stored or the file is
    // closed (the closed case is logged).
    template <typename T>
    std::optional<T> Get(const std::string& key)
    {
        if (!open) {
            logClosed("get");
            return std::nullopt;
        }
        std::optional<nlohmann::ordered_json> value = loadValue(key);
        if (!value)
            return std::nullopt;
        return SaveValue<T>::fromJson(*value);
    }

    // Removes `key` and commits; a key that is not stored is ignored.
    void Delete(const std::string& key);
    // Stores every call of `batch`, in its order, as one commit (same syncs
    // and crash guarantees as one Set). All or nothing: a key over 255 UTF-8
    // bytes, a closed file or a failing file makes it log an error and return
    // false with the save file unchanged. True when committed; an empty batch
    // commits nothing and is true. The unlock hook runs for each Set that asks
    // for it, in order, once the keys passed and before anything is written.
    bool Commit(const SaveBatch& batch);
    // Whether `key` is stored; false (and logged) on a closed file.
    bool HasKey(const std::string& key);
    // Every key in the store's order (ordinal by UTF-8 bytes); none (and
    // logged) on a closed file.
    std::optional<std::vector<std::string>> GetKeys();
    // Closes both files.
    void Close();
    // Opens again the pair of the last successful opening.
    void ReOpen();

    bool IsOpen() const { return open; }
    // The file name without extension; "" until an opening succeeded.
    const std::string& GetName() const { return filename; }
    // The folder; "" until an opening succeeded.
    const std::string& GetPath() const { return path; }

    // Deletes <filename>.save, then <filename>.block. Errors (a missing file,
    // a pair that is open) are logged and end the deleting.
    static void DeleteSaveFile(const std::string& filename);
    static void DeleteSaveFile(const std::string& filename, const std::string& path);
    static void DeleteSaveFile(const std::string& filename, const std::string& path, Treewright::FileSystem& files);

    // The names, without extension, of the files "*.save" in the folder, in
    // the order the platform lists them; empty when the folder is missing.
    static std::vector<std::string> GetSaveFileList();
    static std::vector<std::string> GetSaveFileList(const std::string& path);
    static std::vector<std::string> GetSaveFileList(const std::string& path, Treewright::FileSystem& files);

private:
    void OpenSaveFile(const std::string& name, const std::string& folder);
    void logClosed(const char* operation) const;
    void runUnlockHook(const std::string& gunName, const std::string& skinName);
    void storeText(const std::string& key, const std::string& text);
    // The decoded value under `key`, none when it is not stored.
    std::optional<nlohmann::ordered_json> loadValue(const std::string& key);
    // Runs `change` and commits it; a failure rolls back and is rethrown,
    // with *passedCommitPoint telling whether the change was stored anyway.
    void commitOrRollBack(const std::function<void()>& change, bool* passedCommitPoint = nullptr);
    void closeQuietly();
    void keepAside(const std::string& name, const std::vector<std::string>& paths, const std::string& reason);
    std::unique_ptr<Treewright::BplusTreeBytes> createPair(const std::string& folder, const std::string& treePath,
                                                           const std::string& blockPath);

    std::unique_ptr<Treewright::BplusTreeBytes> tree;
    std::string filename;
    std::string path;
    bool open = false;
    std::shared_ptr<Treewright::FileSystem> files;
    bool syncCommits = true;
};

} // namespace Orlindel::Tallybook
