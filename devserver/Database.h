// The server's SQLite file, with prepared statements only: every value reaches SQL through a
// bound parameter, never through the statement text. Requests are served on several threads at
// once: each thread gets its own connection to the file (WAL mode, so readers never wait for the
// writer; writers wait for each other up to a time-out), and each connection keeps its prepared
// statements for reuse. Small writes that many threads make at once go through write(): one
// writer thread runs them, many to a commit. A checkpoint thread copies the log back into the
// file, so that no writer stops for it.
#pragma once

#include <atomic>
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

    // Hands job to the writer thread, which runs it in a write transaction shared with the jobs
    // other threads hand in meanwhile, so that many small writes take the write lock and commit
    // once; it returns when that transaction has committed. A job that throws is undone alone (the
    // others commit) and its exception is thrown here. The job runs on the writer thread: it must
    // use this database's statements only, and no Transaction of its own. Inside a Transaction it
    // throws logic_error (the batch would wait for that Transaction).
    void write(const std::function<void()>& job);

    // This thread's connection, opened on first use.
    Connection& connection();
    // This thread's SQLite connection, for statements.
    sqlite3* handle();

private:
    // The jobs handed in while the writer was busy, run in one transaction. The writer wakes all
    // of their threads at once when it has committed; they share the batch, so it outlives the
    // wake-up whichever side lets go of it last.
    struct WriteBatch {
        std::vector<const std::function<void()>*> jobs;
        std::vector<std::exception_ptr> errors;
        std::atomic<bool> committed{false};
    };

    // A new connection for the calling thread.
    std::unique_ptr<Connection> open();
    // Called after each commit with the frames in the log: wakes the checkpoint thread when the
    // log has grown long enough to copy back.
    void onCommit(int frames);
    // The checkpoint thread: copies the log back into the file whenever onCommit asks, so that
    // no writer stops for it.
    void checkpoints();
    // The writer thread: runs the jobs handed in, a batch at a time, until the database closes.
    void writeJobs();
    // Runs the jobs in one transaction, each in its own savepoint, keeping each one's error;
    // never throws.
    void runBatch(WriteBatch& batch);

    std::string m_path;
    std::uint64_t m_serial;  // tells this database from an earlier one at the same address
    std::mutex m_mutex;      // guards m_connections
    std::map<std::thread::id, std::unique_ptr<Connection>> m_connections;
    // Taken by each Transaction of this process: its writers queue here and are woken as soon as
    // the one before commits, instead of polling SQLite's lock in short sleeps.
    std::mutex m_writer;
    // The batch that write() adds jobs to until the writer thread takes it; the writer sleeps on
    // m_jobsReady while there is none. One thread writes them all, so its connection's page cache
    // stays valid from one batch to the next (another connection's commit empties a cache).
    std::mutex m_jobsMutex;
    std::condition_variable m_jobsReady;
    std::shared_ptr<WriteBatch> m_openBatch;
    bool m_closing = false;
    std::thread m_writerThread;
    // Whether the log is due for a checkpoint; the checkpoint thread sleeps on m_checkpointDue.
    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointDue;
    bool m_logFull = false;
    bool m_checkpointsClosing = false;
    std::thread m_checkpointThread;

    friend class Transaction;
};

// A read transaction: the reads inside it see one state of the file and take the log's read lock
// once, rather than once each (a lock every thread shares). No write may be made inside it.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& m_db;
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
