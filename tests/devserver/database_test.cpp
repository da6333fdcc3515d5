// Writes handed to the database from many threads at once share their commits: each is kept
// whole, and a failing one is undone alone and its caller gets its error. Reads inside a read
// transaction see one state of the file, and the log is copied back into it as it grows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Database.h"
#include "tests/support/TempDir.h"

namespace devserver::test {
namespace {

class DatabaseWrite : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = support::freshTempDir("huoguo-db-test").string();
        m_db = std::make_unique<Database>(m_dir + "/test.db");
        m_db->execute("CREATE TABLE rows (writer INTEGER NOT NULL, n INTEGER NOT NULL, UNIQUE (writer, n))");
    }
    void TearDown() override {
        m_db.reset();
        std::filesystem::remove_all(m_dir);
    }

    void insert(std::int64_t writer, std::int64_t n) {
        Statement(*m_db, "INSERT INTO rows (writer, n) VALUES (?1, ?2)").bind(1, writer).bind(2, n).run();
    }
    std::int64_t count(const char* where = "1") {
        Statement query(*m_db, std::string("SELECT count(*) FROM rows WHERE ") + where);
        query.step();
        return query.integer(0);
    }

    std::string m_dir;
    std::unique_ptr<Database> m_db;
};

TEST_F(DatabaseWrite, WritesOfManyThreadsAreAllKeptAndAFailingOneIsUndoneAlone) {
    constexpr int kThreads = 16;
    constexpr int kWrites = 25;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < kWrites; ++n) {
                try {
                    m_db->write([&] {
                        insert(t, 2 * n);
                        insert(t, 2 * n + 1);
                        // Every fifth write of each thread fails after its first row.
                        if (n % 5 == 4) throw std::runtime_error("refused " + std::to_string(t));
                    });
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()), "refused " + std::to_string(t)) << "the error reaches its own caller";
                    ++refused;
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused.load(), kThreads * kWrites / 5);
    // Kept whole: both rows of each write that went through, neither row of one that failed.
    EXPECT_EQ(count(), 2 * kThreads * (kWrites - kWrites / 5));
    EXPECT_EQ(count("n % 10 IN (8, 9)"), 0);
}

TEST_F(DatabaseWrite, AnSqlErrorInAJobReachesItsCallerAndTheOthersCommit) {
    insert(1, 1);
    EXPECT_THROW(m_db->write([&] { insert(1, 1); }), std::runtime_error) << "the unique row exists";
    m_db->write([&] { insert(1, 2); });
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseWrite, WritesInsideATransactionAreRefusedRatherThanWaitingForever) {
    Transaction transaction(*m_db);
    EXPECT_THROW(m_db->write([&] { insert(4, 1); }), std::logic_error);
    EXPECT_THROW(Transaction nested(*m_db), std::logic_error);
    insert(4, 2);
    transaction.commit();
    m_db->write([&] { insert(4, 3); });
    EXPECT_EQ(count("writer = 4"), 2);
}

TEST_F(DatabaseWrite, AReadTransactionSeesOneStateOfTheFile) {
    insert(5, 1);
    {
        const ReadTransaction reads(*m_db);
        EXPECT_EQ(count("writer = 5"), 1);
        m_db->write([&] { insert(5, 2); });
        EXPECT_EQ(count("writer = 5"), 1) << "the write committed after the read transaction began";
    }
    EXPECT_EQ(count("writer = 5"), 2);
}

TEST_F(DatabaseWrite, TheLogIsCopiedBackIntoTheFileAsItGrows) {
    m_db->execute("CREATE TABLE pages (bytes BLOB NOT NULL)");
    const std::vector<unsigned char> page(4096, 0x5A);
    // One commit each, every one adding pages to the log: several times the checkpoint length of
    // 1000 frames, so that what the last checkpoint left in the log is a small part of the rows
    // however late each checkpoint ran.
    for (int n = 0; n < 3000; ++n) {
        m_db->write([&] { Statement(*m_db, "INSERT INTO pages (bytes) VALUES (?1)").bindBlob(1, page).run(); });
    }
    const std::string file = m_dir + "/test.db";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(file) < 1000u * 4096 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(std::filesystem::file_size(file), 1000u * 4096) << "the rows reached the file itself, not only the log";
}

}  // namespace
}  // namespace devserver::test
