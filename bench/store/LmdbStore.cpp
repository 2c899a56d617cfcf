/*
 * Keeps the benchmark's pairs in an LMDB environment in a folder of its own, with or without a
 * sync on commit. Writes run through inWriteTransaction, one transaction for each set or remove
 * and a single one for a whole load, while get opens a read transaction. Values pass through
 * SaveJson both ways. open has to come first, since it sets the environment and database handle
 * the others use.
 */
#include "LmdbStore.h"

#include "store/SaveJson.h"

#include <lmdb.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

void check(int rc, const char* what)
{
    // MDB_NOTFOUND passes, so a missing key gives an empty result in get and no error in remove.
    if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND)
        throw std::runtime_error(std::string("lmdb ") + what + ": " + mdb_strerror(rc));
}

MDB_val valueOf(const std::string& text)
{
    // Points at the string's own bytes, so the string must outlive the LMDB call that takes the
    // value.
    return MDB_val{text.size(), const_cast<char*>(text.data())};
}

// Runs `body` in one write transaction and commits it.
void inWriteTransaction(MDB_env* env, const std::function<void(MDB_txn*)>& body)
{
    MDB_txn* txn = nullptr;
    check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
    try {
        body(txn);
    } catch (...) {
        mdb_txn_abort(txn);
        throw;
    }
    // Stands outside the try because a commit frees the transaction even when it fails, and an
    // abort must not follow it.
    check(mdb_txn_commit(txn), "commit");
}

} // namespace

LmdbStore::LmdbStore(const std::string& folder, bool sync)
    : folder(folder + (sync ? "/bench.lmdb" : "/bench-nosync.lmdb")), sync(sync)
{
}

LmdbStore::~LmdbStore()
{
    close();
}

std::string LmdbStore::name() const
{
    return sync ? "lmdb" : "lmdb, no sync";
}

void LmdbStore::open()
{
    std::filesystem::create_directories(folder);
    check(mdb_env_create(&env), "create");
    check(mdb_env_set_mapsize(env, size_t(1) << 32), "map size");
    check(mdb_env_open(env, folder.c_str(), sync ? 0 : MDB_NOSYNC, 0644), "open");
    // The handle outlives this transaction because it is committed; later transactions reuse it.
    inWriteTransaction(env, [&](MDB_txn* txn) { check(mdb_dbi_open(txn, nullptr, 0, &dbi), "database"); });
}

void LmdbStore::close()
{
    if (env)
        mdb_env_close(env);
    env = nullptr;
}

void LmdbStore::destroy()
{
    std::filesystem::remove_all(folder);
}

void LmdbStore::load(const std::vector<std::string>& keys, const std::vector<std::string>& texts)
{
    inWriteTransaction(env, [&](MDB_txn* txn) {
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string stored = Orlindel::Tallybook::SaveJson::encode(texts[i]);
            MDB_val key = valueOf(keys[i]);
            MDB_val value = valueOf(stored);
            check(mdb_put(txn, dbi, &key, &value, 0), "put");
        }
    });
}

void LmdbStore::set(const std::string& key, const std::string& text)
{
    inWriteTransaction(env, [&](MDB_txn* txn) {
        std::string stored = Orlindel::Tallybook::SaveJson::encode(text);
        MDB_val k = valueOf(key);
        MDB_val v = valueOf(stored);
        check(mdb_put(txn, dbi, &k, &v, 0), "put");
    });
}

void LmdbStore::remove(const std::string& key)
{
    inWriteTransaction(env, [&](MDB_txn* txn) {
        MDB_val k = valueOf(key);
        check(mdb_del(txn, dbi, &k, nullptr), "del");
    });
}

std::optional<std::string> LmdbStore::get(const std::string& key)
{
    MDB_txn* txn = nullptr;
    check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), "begin");
    MDB_val k = valueOf(key);
    MDB_val v{};
    int rc = mdb_get(txn, dbi, &k, &v);
    std::optional<std::string> result;
    // The value points into LMDB's map and is valid until the transaction ends, so it is decoded
    // before the abort.
    if (rc == MDB_SUCCESS)
        result = Orlindel::Tallybook::SaveJson::decode(std::string_view(static_cast<const char*>(v.mv_data), v.mv_size))
                     .get<std::string>();
    mdb_txn_abort(txn);
    // Checked after the abort, so a failed read throws with its transaction already ended.
    check(rc, "get");
    return result;
}
