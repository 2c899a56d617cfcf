/*
 * Keeps keys and JSON-encoded texts in one SQLite table, through three statements that open
 * prepares and later operations reuse. Values are encoded on the way in and decoded in get.
 * Filling wraps its inserts in one transaction, while set and remove each commit on their own.
 */
#include "SqliteStore.h"

#include "store/SaveJson.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

// Folder "d" with "WAL" and "FULL" gives "d/bench-WAL-FULL.sqlite", so stores with different
// settings can share a folder.
SqliteStore::SqliteStore(const std::string& folder, const std::string& journal, const std::string& synchronous)
    : path(folder + "/bench-" + journal + "-" + synchronous + ".sqlite"), journal(journal), synchronous(synchronous)
{
}

SqliteStore::~SqliteStore()
{
    close();
}

std::string SqliteStore::name() const
{
    return "sqlite " + journal + " " + synchronous;
}

void SqliteStore::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied before it is freed and then
        // thrown.
        std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(std::string(sql) + ": " + text);
    }
}

sqlite3_stmt* SqliteStore::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    return statement;
}

void SqliteStore::open()
{
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    exec(("PRAGMA journal_mode=" + journal).c_str());
    exec(("PRAGMA synchronous=" + synchronous).c_str());
    exec("CREATE TABLE IF NOT EXISTS items (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    put = prepare("INSERT OR REPLACE INTO items (key, value) VALUES (?, ?)");
    erase = prepare("DELETE FROM items WHERE key = ?");
    find = prepare("SELECT value FROM items WHERE key = ?");
}

void SqliteStore::close()
{
    // Statements go first, because sqlite3_close refuses a connection that still has unfinalized
    // ones. Finalizing null does nothing, and the pointers are cleared, so the destructor may call
    // this after an explicit close.
    for (sqlite3_stmt** statement : {&put, &erase, &find}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db)
        sqlite3_close(db);
    db = nullptr;
}

void SqliteStore::destroy()
{
    // The empty suffix is the database itself. Removing a file that does not exist is no error, so
    // the list can cover both journal modes.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
}

void SqliteStore::step(sqlite3_stmt* statement, const std::string& key, const std::string* text)
{
    // The previous use leaves the statement stepped, and SQLite refuses new bindings until it is
    // reset.
    sqlite3_reset(statement);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and text must live until
    // sqlite3_step below has run.
    sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (text)
        sqlite3_bind_text(statement, 2, text->c_str(), static_cast<int>(text->size()), SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

void SqliteStore::load(const std::vector<std::string>& keys, const std::vector<std::string>& texts)
{
    // One commit covers the whole fill instead of one for each row.
    exec("BEGIN");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string stored = Orlindel::Tallybook::SaveJson::encode(texts[i]);
        step(put, keys[i], &stored);
    }
    exec("COMMIT");
}

void SqliteStore::set(const std::string& key, const std::string& text)
{
    // One statement outside a transaction is one transaction.
    std::string stored = Orlindel::Tallybook::SaveJson::encode(text);
    step(put, key, &stored);
}

void SqliteStore::remove(const std::string& key)
{
    step(erase, key, nullptr);
}

std::optional<std::string> SqliteStore::get(const std::string& key)
{
    sqlite3_reset(find);
    sqlite3_bind_text(find, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW)
        return std::nullopt;
    // The bytes belong to the statement and last only until it is next stepped, reset or
    // finalized, so they are decoded into a separate string right away.
    std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(find, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(find, 0)));
    return Orlindel::Tallybook::SaveJson::decode(text).get<std::string>();
}
