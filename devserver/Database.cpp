#include "devserver/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

namespace devserver {

struct CachedStatement {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
};

struct Connection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, CachedStatement> statements;

    ~Connection() {
        for (auto& [sql, cached] : statements) sqlite3_finalize(cached.statement);
        sqlite3_close(db);
    }
};

namespace {

// How long a writer waits for another one before its statement fails, and the pause between tries.
constexpr auto kBusyTimeout = std::chrono::seconds(5);
constexpr auto kBusyPause = std::chrono::microseconds(100);
// The log length, in pages, from which it is copied back into the file (SQLite's default).
constexpr int kCheckpointFrames = 1000;

std::atomic<std::uint64_t> s_nextSerial{1};

// The connection of the calling thread, cached for the database it was last asked for.
struct ThreadConnection {
    std::uint64_t serial = 0;
    Connection* connection = nullptr;
};
thread_local ThreadConnection t_connection;
// The database whose Transaction the calling thread holds, if any.
thread_local const Database* t_transactionOf = nullptr;

// Retries short pauses rather than SQLite's default back-off, whose sleeps grow to 100 ms.
int onBusy(void*, int tries) {
    if (tries * kBusyPause >= kBusyTimeout) return 0;
    std::this_thread::sleep_for(kBusyPause);
    return 1;
}

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

// Makes the file readable and writable by its owner only, a file made by an earlier version or
// by hand included, and the log files it already has; SQLite gives the log files it makes the
// file's mode.
void createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create database " + path);
    const bool privateNow = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!privateNow) throw std::runtime_error("cannot make database " + path + " private");
    for (const char* log : {"-wal", "-shm"}) {
        if (::chmod((path + log).c_str(), 0600) != 0 && errno != ENOENT) {
            throw std::runtime_error("cannot make database " + path + log + " private");
        }
    }
}

}  // namespace

Statement::Statement(Database& db, std::string_view sql) : m_connection(db.handle()) {
    Connection& connection = db.connection();
    auto [it, fresh] = connection.statements.try_emplace(std::string(sql));
    if (!it->second.inUse && it->second.statement) {
        m_statement = it->second.statement;
        m_inUse = &it->second.inUse;
        *m_inUse = true;
        return;
    }
    if (sqlite3_prepare_v3(m_connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK) {
        if (fresh) connection.statements.erase(it);
        fail("prepare");
    }
    if (!it->second.statement) {
        // First use of this text on the connection: the statement stays cached for the next one.
        it->second.statement = m_statement;
        m_inUse = &it->second.inUse;
        *m_inUse = true;
    }
}

Statement::~Statement() {
    if (m_inUse) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        *m_inUse = false;
    } else {
        sqlite3_finalize(m_statement);
    }
}

void Statement::fail(std::string_view what) const {
    throw std::runtime_error("database " + std::string(what) + ": " + sqlite3_errmsg(m_connection));
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

Statement& Statement::bindBlob(int index, const std::vector<unsigned char>& bytes) {
    if (sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) fail("bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail("step");
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}

std::vector<unsigned char> Statement::blob(int column) const {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>();
}

Database::Database(const std::string& path) : m_path(path), m_serial(s_nextSerial++) {
    // SQLite's memory statistics take one lock on every allocation of every connection, which
    // the server's threads then queue for; nothing here reads them. This only takes effect before
    // SQLite's first use in the process.
    static const int noStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(noStatistics);
    createPrivately(path);
    run(handle(), "PRAGMA journal_mode=WAL");
    m_writerThread = std::thread([this] { writeJobs(); });
    m_checkpointThread = std::thread([this] { checkpoints(); });
}

void Database::onCommit(int frames) {
    if (frames < kCheckpointFrames) return;
    {
        const std::lock_guard lock(m_checkpointMutex);
        if (m_logFull) return;
        m_logFull = true;
    }
    m_checkpointDue.notify_one();
}

void Database::checkpoints() {
    std::unique_lock lock(m_checkpointMutex);
    while (true) {
        m_checkpointDue.wait(lock, [this] { return m_checkpointsClosing || m_logFull; });
        if (m_checkpointsClosing) return;
        m_logFull = false;
        lock.unlock();
        // A passive checkpoint waits for no reader or writer; what it cannot copy yet is copied
        // by the next one.
        sqlite3_wal_checkpoint_v2(handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

Database::~Database() {
    {
        const std::lock_guard lock(m_jobsMutex);
        m_closing = true;
    }
    m_jobsReady.notify_one();
    m_writerThread.join();
    {
        const std::lock_guard lock(m_checkpointMutex);
        m_checkpointsClosing = true;
    }
    m_checkpointDue.notify_one();
    m_checkpointThread.join();
    if (t_connection.serial == m_serial) t_connection = {};
}

std::unique_ptr<Connection> Database::open() {
    auto connection = std::make_unique<Connection>();
    // One thread uses each connection, so SQLite's own mutex is left out.
    if (sqlite3_open_v2(m_path.c_str(), &connection->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = connection->db ? sqlite3_errmsg(connection->db) : "out of memory";
        throw std::runtime_error("cannot open database " + m_path + ": " + message);
    }
    sqlite3_busy_handler(connection->db, onBusy, nullptr);
    run(connection->db, "PRAGMA foreign_keys=ON");
    // In WAL mode a commit is in the log file once it returns, so a killed server loses nothing it
    // answered; NORMAL leaves out the sync to the disk on every commit, which only a crash of the
    // machine itself could need, and which made every write wait for the disk.
    run(connection->db, "PRAGMA synchronous=NORMAL");
    // Replaces SQLite's own checkpoint after a commit, which made the committing writer copy the
    // log back and sync the file while every other writer waited.
    sqlite3_wal_hook(
        connection->db,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<Database*>(self)->onCommit(frames);
            return SQLITE_OK;
        },
        this);
    return connection;
}

Connection& Database::connection() {
    if (t_connection.serial == m_serial) return *t_connection.connection;
    const std::lock_guard lock(m_mutex);
    std::unique_ptr<Connection>& mine = m_connections[std::this_thread::get_id()];
    if (!mine) mine = open();
    t_connection = {m_serial, mine.get()};
    return *mine;
}

sqlite3* Database::handle() { return connection().db; }

void Database::execute(const char* sql) { run(handle(), sql); }

std::int64_t Database::lastInsertId() { return sqlite3_last_insert_rowid(handle()); }

int Database::changes() { return sqlite3_changes(handle()); }

void Database::fail(std::string_view what) {
    throw std::runtime_error("database " + std::string(what) + ": " + sqlite3_errmsg(handle()));
}

void Database::write(const std::function<void()>& job) {
    // The batch would wait for the Transaction this thread holds: a deadlock, so refuse.
    if (t_transactionOf == this) throw std::logic_error("Database::write inside a Transaction");
    std::shared_ptr<WriteBatch> batch;
    std::size_t index = 0;
    {
        const std::lock_guard lock(m_jobsMutex);
        if (!m_openBatch) m_openBatch = std::make_shared<WriteBatch>();
        batch = m_openBatch;
        index = batch->jobs.size();
        batch->jobs.push_back(&job);
    }
    if (index == 0) m_jobsReady.notify_one();
    batch->committed.wait(false, std::memory_order_acquire);
    if (batch->errors[index]) std::rethrow_exception(batch->errors[index]);
}

void Database::writeJobs() {
    while (true) {
        std::shared_ptr<WriteBatch> batch;
        {
            std::unique_lock lock(m_jobsMutex);
            m_jobsReady.wait(lock, [this] { return m_closing || m_openBatch; });
            if (!m_openBatch) return;
            batch = std::exchange(m_openBatch, nullptr);
        }
        runBatch(*batch);
        batch->committed.store(true, std::memory_order_release);
        batch->committed.notify_all();
    }
}

void Database::runBatch(WriteBatch& batch) {
    batch.errors.assign(batch.jobs.size(), nullptr);
    try {
        Transaction transaction(*this);
        for (std::size_t i = 0; i < batch.jobs.size(); ++i) {
            Statement(*this, "SAVEPOINT job").run();
            try {
                (*batch.jobs[i])();
            } catch (...) {
                batch.errors[i] = std::current_exception();
                Statement(*this, "ROLLBACK TO job").run();
            }
            Statement(*this, "RELEASE job").run();
        }
        transaction.commit();
    } catch (...) {
        for (std::exception_ptr& error : batch.errors) {
            if (!error) error = std::current_exception();
        }
    }
}

ReadTransaction::ReadTransaction(Database& db) : m_db(db) { Statement(m_db, "BEGIN").run(); }

ReadTransaction::~ReadTransaction() { sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr); }

Transaction::Transaction(Database& db) : m_db(db), m_writer(db.m_writer, std::defer_lock) {
    // SQLite refuses a transaction inside another; the lock would wait for itself first.
    if (t_transactionOf == &db) throw std::logic_error("a Transaction inside a Transaction");
    m_writer.lock();
    Statement(m_db, "BEGIN IMMEDIATE").run();
    t_transactionOf = &db;
}

Transaction::~Transaction() {
    if (!m_done) sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    t_transactionOf = nullptr;
}

void Transaction::commit() {
    Statement(m_db, "COMMIT").run();
    m_done = true;
    t_transactionOf = nullptr;
    m_writer.unlock();
}

}  // namespace devserver
