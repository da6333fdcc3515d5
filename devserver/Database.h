// A thin owner of one SQLite connection with prepared statements only: every value reaches
// SQL through a bound parameter, never through the statement text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class Database;

// One prepared statement; parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds a parameter; returns *this so that binds chain.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, const std::vector<unsigned char>& bytes);
    Statement& bindNull(int index);
    // Advances to the next row: true while there is one; throws on an error.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    // Column values of the current row.
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::vector<unsigned char> blob(int column) const;

private:
    Database& m_db;
    sqlite3_stmt* m_statement = nullptr;
};

class Database {
public:
    // Opens (creating when missing) the file in WAL mode with a busy time-out; throws on failure.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text with no parameters (schema set-up only).
    void execute(const char* sql);
    // The id of the row inserted last on this connection.
    std::int64_t lastInsertId() const;
    // Number of rows the last statement changed.
    int changes() const;
    // Throws with SQLite's message for this connection.
    [[noreturn]] void fail(std::string_view what) const;

    // The SQLite connection, for statements.
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// A transaction that rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the changes durable.
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

}  // namespace devserver
