// The server's SQLite file, with prepared statements only: every value reaches SQL through a
// bound parameter, never through the statement text. Requests are served on several threads at
// once: each thread gets its own connection to the file (WAL mode, so readers never wait for the
// writer; writers wait for each other up to a time-out), and each connection keeps its prepared
// statements for reuse. Small writes that many threads make at once go through write(), which
// gives them one commit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

class Database;
struct Connection;

// One prepared statement on the calling thread's connection; parameters are numbered from 1,
// columns from 0. Use it on the thread that made it.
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
    [[noreturn]] void fail(std::string_view what) const;

    sqlite3* m_connection = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool* m_inUse = nullptr;  // the cache's busy mark of a reused statement, else null
};

class Database {
public:
    // Opens (creating when missing, readable by the owner only) the file in WAL mode; throws on failure.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text with no parameters (schema set-up only).
    void execute(const char* sql);
    // The id of the row inserted last on this thread's connection.
    std::int64_t lastInsertId();
    // Number of rows the last statement of this thread's connection changed.
    int changes();
    // Throws with SQLite's message for this thread's connection.
    [[noreturn]] void fail(std::string_view what);

    // Runs job in a write transaction shared with the jobs other threads hand in meanwhile, so
    // that many small writes take the write lock and commit once. It returns when the shared
    // transaction has committed. A job that throws is undone alone (the others commit) and its
    // exception is thrown here. The job may run on another thread: it must use this database's
    // statements only, and no Transaction of its own. Inside a Transaction it throws logic_error
    // (the batch would wait for that Transaction).
    void write(const std::function<void()>& job);

    // This thread's connection, opened on first use.
    Connection& connection();
    // This thread's SQLite connection, for statements.
    sqlite3* handle();

private:
    struct WriteJob {
        explicit WriteJob(const std::function<void()>* job) : run(job) {}
        const std::function<void()>* run;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable wake;
    };

    // A new connection for the calling thread.
    std::unique_ptr<Connection> open() const;
    // Runs the jobs in one transaction, each in its own savepoint; never throws.
    void runBatch(const std::vector<WriteJob*>& batch);

    std::string m_path;
    std::uint64_t m_serial;  // tells this database from an earlier one at the same address
    std::mutex m_mutex;      // guards m_connections
    std::map<std::thread::id, std::unique_ptr<Connection>> m_connections;
    // Taken by each Transaction of this process: its writers queue here and are woken as soon as
    // the one before commits, instead of polling SQLite's lock in short sleeps.
    std::mutex m_writer;
    // The jobs handed to write() that no batch has taken yet, and whether a batch is running.
    std::mutex m_jobsMutex;
    std::vector<WriteJob*> m_jobs;
    bool m_batchRunning = false;

    friend class Transaction;
};

// A write transaction that rolls back unless commit() was called. It takes the write lock at
// once (BEGIN IMMEDIATE), so a read-check-write inside it sees no other writer in between.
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
    std::unique_lock<std::mutex> m_writer;
    bool m_done = false;
};

}  // namespace devserver
