/*
 * Keeps typed values in one SQLite table through two prepared statements: a select behind the gets
 * and an upsert behind the sets. open checks the file first, moves a damaged one aside to start
 * afresh, and falls back to memory when no file can be opened. One mutex guards the connection,
 * its statements and the two batch depths; exec relies on its callers holding it. A set commits by
 * itself, commits and restarts the transaction of an open read batch, or is left to the write
 * batch around it.
 */
#include "engine/services/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps what was bound as it is: integer, real or
// text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)";

// An extended code carries its primary code in the low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs sql and returns the first column of its first row ("" when it gives none); sets
// error (and damaged, for a file that is not a sound database) on failure.
bool firstValue(sqlite3* db, const char* sql, std::string& value, std::string& error, bool& damaged) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
            // One row is enough, so it counts as success just like a statement that ends without
            // rows.
            rc = SQLITE_DONE;
        }
    }
    if (rc != SQLITE_DONE) {
        // Copied before finalize, since a later call on the connection may change the message.
        error = sqlite3_errmsg(db);
        damaged = isDamage(sqlite3_extended_errcode(db));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The first free "PATH.damaged-N" name.
std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string name = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        // exists returns false on an error too, so a directory that cannot be examined ends the
        // loop instead of running it forever.
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

// Renames the damaged file (and its write-ahead log) out of the way; returns the new name.
std::string moveAside(const std::string& path) {
    const std::string aside = asideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) Log::error("cannot move the damaged store ", path, " aside: ", ec.message());
    // The log may hold commits not yet folded into the main file. SQLite finds it by the database
    // name plus "-wal", so it has to take the matching new name.
    if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    // The shared-memory index can be rebuilt from the log, so it is dropped rather than left
    // beside the fresh store.
    std::filesystem::remove(path + "-shm", ec);
    return aside;
}

// "save" and "save/" give the same path; an empty directory gives the bare name, relative to the
// working directory.
std::string joinPath(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + '/' + name;
}

}  // namespace

// Takes over the connection and both statements; the destructor releases them.
SqliteStore::SqliteStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, std::string path)
    : m_db(db), m_select(select), m_upsert(upsert), m_path(std::move(path)) {}

// Statements go first: sqlite3_close_v2 would otherwise keep the connection alive until they were
// finalized.
SqliteStore::~SqliteStore() {
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_close_v2(m_db);
}

// Opens, checks and prepares a store; an empty path means an in-memory database. On failure it
// releases what it had opened, returns null with error set, and uses damaged to tell open whether
// the file itself is at fault and may be moved aside.
std::unique_ptr<SqliteStore> SqliteStore::tryOpen(const std::string& path, std::string& error,
                                                  bool& damaged) {
    const bool inMemory = path.empty();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &db,
                             // The store's own lock serialises every use of the connection.
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // There is no handle to ask when SQLite could not allocate one, so the text then comes
        // from the code alone.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = isDamage(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    // Checks come before the switch to WAL so that a file found damaged is moved aside as found.
    std::string value;
    bool ok = firstValue(db, "PRAGMA quick_check", value, error, damaged);
    // The check yields the single row "ok" for a sound file; otherwise the first row describes a
    // problem.
    if (ok && value != "ok") {
        error = "integrity check: " + value;
        damaged = true;
        ok = false;
    }
    // Leaves an existing kv table alone whatever its columns; a wrong shape shows up when the
    // statements are prepared.
    ok = ok && firstValue(db, kSchema, value, error, damaged);
    // Null until prepared, so the cleanup can finalize both whichever step failed: finalizing null
    // does nothing.
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (ok && (sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) != SQLITE_OK ||
               sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK)) {
        // A database of some other shape: not a store of ours.
        error = sqlite3_errmsg(db);
        damaged = true;
        ok = false;
    }
    if (ok && !inMemory) {
        ok = firstValue(db, "PRAGMA journal_mode=WAL", value, error, damaged) &&
             // In WAL mode NORMAL keeps every committed value through a crash of the game (the
             // log is written before commit returns) and syncs at checkpoints, not per commit:
             // the game writes a value per coin.
             firstValue(db, "PRAGMA synchronous=NORMAL", value, error, damaged);
    }
    if (!ok) {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(db, select, upsert, path));
}

// Tries the file, then a new file once a damaged one is out of the way, then memory. A failure
// that is not damage, such as missing permission, skips the move and leaves the file where it is.
std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& directory) {
    const std::string path = joinPath(directory, kFileName);
    std::string error;
    bool damaged = false;
    if (auto store = tryOpen(path, error, damaged)) return store;
    if (damaged) {
        const std::string aside = moveAside(path);
        Log::warn("key-value store ", path, " is damaged (", error, "); kept as ", aside,
                  ", starting a fresh store");
        damaged = false;
        if (auto store = tryOpen(path, error, damaged)) return store;
    }
    Log::error("cannot open key-value store ", path, " (", error, "): values are kept in memory only");
    return openInMemory();
}

std::unique_ptr<SqliteStore> SqliteStore::openInMemory() {
    std::string error;
    bool damaged = false;
    return tryOpen("", error, damaged);
}

// Hands the statement to the callback while it stands on the row, so the callback must copy what
// it needs before the reset. False means the key is absent, its value is NULL or the read failed;
// the getters then return their default.
template <class Read>
bool SqliteStore::read(const std::string& key, Read&& read) const {
    const std::lock_guard lock(m_mutex);
    // The statement is reset after each use, so it is ready here.
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m_select);
    const bool found = rc == SQLITE_ROW && sqlite3_column_type(m_select, 0) != SQLITE_NULL;
    if (found) read(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::error("key-value store: cannot read ", key, ": ", sqlite3_errmsg(m_db));
    }
    // Left on its row, the statement would hold its read transaction open and refuse the next
    // binding.
    sqlite3_reset(m_select);
    return found;
}

// The callback binds parameter 2, the value. With no batch open, SQLite commits the step by
// itself.
template <class Bind>
void SqliteStore::write(const std::string& key, Bind&& bind) {
    const std::lock_guard lock(m_mutex);
    sqlite3_reset(m_upsert);
    // SQLITE_STATIC makes SQLite keep the pointer, not a copy, so the key and a bound string must
    // live until the step is done. The bindings are cleared afterwards because those pointers may
    // then dangle.
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bind(m_upsert);
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        Log::error("key-value store: cannot set ", key, ": ", sqlite3_errmsg(m_db));
    }
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    if (m_writeDepth > 0) return;  // committed with its write batch
    if (m_batchDepth > 0) {
        // Inside a read batch the set joined its transaction: commit it now, then go on reading.
        exec("COMMIT");
        exec("BEGIN");
    }
}

void SqliteStore::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::error("key-value store: ", sql, " failed: ", sqlite3_errmsg(m_db));
    }
}

void SqliteStore::beginReadBatch() {
    const std::lock_guard lock(m_mutex);
    // Only the outermost batch sends BEGIN. It is a deferred one, so the snapshot is fixed by the
    // first read, not here.
    if (m_batchDepth++ == 0) exec("BEGIN");
}

void SqliteStore::endReadBatch() {
    const std::lock_guard lock(m_mutex);
    // An end without a begin is ignored, so the depth cannot fall below zero.
    if (m_batchDepth == 0) return;
    if (--m_batchDepth == 0) exec("COMMIT");
}

void SqliteStore::beginWriteBatch() {
    const std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock now, so a competing writer is met here rather than at the
    // first set. An open read batch already has a transaction, which is used instead because
    // SQLite does not nest BEGIN.
    if (m_writeDepth++ == 0 && m_batchDepth == 0) exec("BEGIN IMMEDIATE");
}

void SqliteStore::endWriteBatch() {
    const std::lock_guard lock(m_mutex);
    // At depth 2 the first end lowers it to 1 and returns; the second reaches 0 and goes on to
    // commit.
    if (m_writeDepth == 0 || --m_writeDepth > 0) return;
    exec("COMMIT");
    // A read batch still open goes on in a transaction of its own.
    if (m_batchDepth > 0) exec("BEGIN");
}

// SQLite converts a value stored as another type: a real 2.7 reads as 2, text with no leading
// number as 0.
int SqliteStore::getInt(const std::string& key, int defaultValue) const {
    int value = defaultValue;
    read(key, [&](sqlite3_stmt* s) { value = static_cast<int>(sqlite3_column_int64(s, 0)); });
    return value;
}

bool SqliteStore::getBool(const std::string& key, bool defaultValue) const {
    bool value = defaultValue;
    read(key, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0) != 0; });
    return value;
}

float SqliteStore::getFloat(const std::string& key, float defaultValue) const {
    float value = defaultValue;
    read(key, [&](sqlite3_stmt* s) { value = static_cast<float>(sqlite3_column_double(s, 0)); });
    return value;
}

double SqliteStore::getDouble(const std::string& key, double defaultValue) const {
    double value = defaultValue;
    read(key, [&](sqlite3_stmt* s) { value = sqlite3_column_double(s, 0); });
    return value;
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::string value = defaultValue;
    read(key, [&](sqlite3_stmt* s) {
        // The text is fetched before its byte count, since the fetch may convert the value and so
        // change the length.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    return value;
}

void SqliteStore::setInt(const std::string& key, int value) {
    write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void SqliteStore::setBool(const std::string& key, bool value) {
    write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value ? 1 : 0); });
}

// Stored as a double, which holds each float exactly, so getFloat returns the same value.
void SqliteStore::setFloat(const std::string& key, float value) {
    write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

// SQLite stores a NaN as NULL, which read treats as not found, so a later get returns its default.
void SqliteStore::setDouble(const std::string& key, double value) {
    write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    write(key, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

void SqliteStore::flush() {
    // An in-memory store has an empty path and no log to fold.
    if (m_path.empty()) return;
    const std::lock_guard lock(m_mutex);
    // PASSIVE folds what it can without waiting for readers or writers, so part of the log may
    // remain.
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        Log::warn("key-value store: checkpoint failed: ", sqlite3_errmsg(m_db));
    }
}

}  // namespace engine
