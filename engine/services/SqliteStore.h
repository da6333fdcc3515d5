// The key-value store on SQLite: one table in a WAL-mode database file in the writable
// directory. Each set is its own transaction, synced before it returns. A file that is
// damaged or is not a database is moved aside (kept for inspection) and a fresh store begun.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/services/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // The store's file name inside the directory it is opened in.
    static constexpr const char* kFileName = "store.sqlite";

    // Opens or creates the store in directory. A damaged file is renamed to
    // "store.sqlite.damaged-N" and a fresh store started; when no file can be used at all the
    // store lives in memory. Either case is logged; this never fails.
    static std::unique_ptr<SqliteStore> open(const std::string& directory);
    // A store that keeps its values in memory only.
    static std::unique_ptr<SqliteStore> openInMemory();
    ~SqliteStore() override;

    // The database file in use, or "" when the store lives in memory.
    const std::string& getPath() const { return m_path; }

    int getInt(const std::string& key, int defaultValue) const override;
    bool getBool(const std::string& key, bool defaultValue) const override;
    float getFloat(const std::string& key, float defaultValue) const override;
    double getDouble(const std::string& key, double defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;

    void setInt(const std::string& key, int value) override;
    void setBool(const std::string& key, bool value) override;
    void setFloat(const std::string& key, float value) override;
    void setDouble(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;

    void flush() override;

    // One read transaction for the outermost batch; a set inside commits it and opens the next.
    void beginReadBatch() override;
    void endReadBatch() override;
    // One write transaction for the outermost batch (joining an open read batch's).
    void beginWriteBatch() override;
    void endWriteBatch() override;

private:
    SqliteStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, std::string path);
    static std::unique_ptr<SqliteStore> tryOpen(const std::string& path, std::string& error,
                                                bool& damaged);
    // Runs the select for key and hands its value column to read; false when the key is absent.
    template <class Read>
    bool read(const std::string& key, Read&& read) const;
    // Binds the value with bind and runs the upsert for key.
    template <class Bind>
    void write(const std::string& key, Bind&& bind);
    // Runs a statement without results (transaction control); logs a failure.
    void exec(const char* sql);

    sqlite3* m_db;
    sqlite3_stmt* m_select;
    sqlite3_stmt* m_upsert;
    std::string m_path;
    int m_batchDepth = 0;  // open read batches
    int m_writeDepth = 0;  // open write batches
    mutable std::mutex m_mutex;
};

}  // namespace engine
