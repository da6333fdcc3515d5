/*
 * Exercises the SQLite-backed key-value store through real files: round trips, batches, damaged
 * files and the fallback to memory. The fixture gives each test its own directory and collects log
 * lines of warning level or higher, so tests can check that an open stayed quiet or complained
 * exactly once. Durability is judged from outside: a raw SQLite connection or a second open of the
 * same directory reads what the store under test has committed. Scopes and resets matter
 * throughout, because a batch ends and a store closes when its object is destroyed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

// Reads in binary mode so that damaged bytes compare exactly. A path that cannot be opened gives
// an empty string rather than a failure.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so a
// store opened next sees all the bytes. Earlier content is cut off, not overlaid.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = support::freshTempDir("huoguo-store");
        // The sink holds this, so it may not outlive the fixture object. Each line arrives as a
        // view and is copied into a string before it is kept.
        engine::Log::setSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warn) logged.emplace_back(line);
        });
    }
    void TearDown() override {
        // Clearing the sink first means nothing logged later can reach the destroyed fixture.
        engine::Log::setSink({});
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / SqliteStore::kFileName; }

    fs::path dir;
    std::vector<std::string> logged;
};

TEST_F(StoreTest, EveryTypeRoundTripsThroughAReopen) {
    // The lists hold the extremes of each type and fractions such as 0.1 that binary cannot
    // represent exactly. They are compared with plain equality later, so any rounding on the way
    // to disk or back fails the test.
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.0f, 1.5f, -0.1f, FLT_MAX, FLT_MIN};
    const std::vector<double> doubles = {0.1, -2.5, 1e300, DBL_MIN, 1234567890.123456789};
    const std::vector<std::string> texts = {
        "", "plain", "it's \"quoted\"", "火锅 汤底 🌶", "x'); DROP TABLE kv; --", "100%_\\%s%d",
        "line\nbreak\ttab", std::string(100000, 'z')};
    {
        // The store lives only in this block, so the reads below come from a new open and not from
        // anything the writer kept in memory.
        auto store = SqliteStore::open(dir.string());
        for (std::size_t i = 0; i < ints.size(); ++i) store->setInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store->setFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < doubles.size(); ++i) store->setDouble("double" + std::to_string(i), doubles[i]);
        for (std::size_t i = 0; i < texts.size(); ++i) store->setString("text" + std::to_string(i), texts[i]);
        store->setBool("yes", true);
        store->setBool("no", false);
        store->setString("键 'quoted\"", "key with quotes");
    }
    const auto store = SqliteStore::open(dir.string());
    EXPECT_EQ(store->getPath(), file().string());
    // The defaults 7 and "?" occur in none of the lists, so a key that was lost cannot pass by
    // returning its default. The two bools are read with the opposite value as default for the
    // same reason.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("int" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(store->getFloat("float" + std::to_string(i), 7), floats[i]);
    for (std::size_t i = 0; i < doubles.size(); ++i) EXPECT_EQ(store->getDouble("double" + std::to_string(i), 7), doubles[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->getString("text" + std::to_string(i), "?"), texts[i]);
    EXPECT_TRUE(store->getBool("yes", false));
    EXPECT_FALSE(store->getBool("no", true));
    EXPECT_EQ(store->getString("键 'quoted\"", ""), "key with quotes");
    EXPECT_TRUE(logged.empty());
}

TEST_F(StoreTest, MissingKeysGiveTheDefaultAndSetsReplace) {
    auto store = SqliteStore::open(dir.string());
    EXPECT_EQ(store->getInt("jinbi", 42), 42);
    EXPECT_TRUE(store->getBool("music", true));
    EXPECT_EQ(store->getFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getDouble("d", -1.0), -1.0);
    EXPECT_EQ(store->getString("username", "none"), "none");

    store->setInt("jinbi", 100);
    store->setInt("jinbi", 250);
    EXPECT_EQ(store->getInt("jinbi", 0), 250);
    store->setString("jinbi", "300");  // a key may change its type
    EXPECT_EQ(store->getString("jinbi", ""), "300");
    // The value was stored last as the text "300", and the integer getter converts it to 300.
    EXPECT_EQ(store->getInt("jinbi", 0), 300);
    store->flush();
    // Here the first store is still open, so two stores share the file for a moment.
    EXPECT_EQ(SqliteStore::open(dir.string())->getInt("jinbi", 0), 300);
}

TEST_F(StoreTest, ValuesAreOnDiskBeforeSetReturns) {
    auto store = SqliteStore::open(dir.string());
    store->setInt("tili", 29);
    // SQLite normally removes the write-ahead file when the last connection closes, so this holds
    // only while the store is open.
    EXPECT_TRUE(fs::exists(file().string() + "-wal"));
    // A second connection sees the value while the first is still open, with no flush.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'tili'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 29);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The first value of a query on a second connection to the file (-1 when it gives no row).
int valueSeenByAnotherConnection(const fs::path& file, const char* key) {
    // Opens a new connection on each call, so it sees committed data only and never the store's
    // own pending writes. The result -1 also covers a step that fails, so tests should not store
    // -1 themselves.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key must stay alive until
    // the statement is finalized.
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST_F(StoreTest, AReadBatchReadsAndStillCommitsEachSet) {
    auto store = SqliteStore::open(dir.string());
    store->setInt("jinbi", 5);
    {
        const engine::KeyValueStore::ReadBatch batch(*store);
        EXPECT_EQ(store->getInt("jinbi", 0), 5);
        EXPECT_EQ(store->getInt("missing", 9), 9);
        {
            const engine::KeyValueStore::ReadBatch inner(*store);  // batches nest
            // This set happens two batches deep. Ending the inner batch must leave the outer one
            // open, and neither may hold the commit back.
            store->setInt("jinbi", 6);
        }
        // The set is on disk while the outer batch is still open.
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "jinbi"), 6);
        EXPECT_EQ(store->getInt("jinbi", 0), 6);
        store->setInt("tili", 30);
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "tili"), 30);
    }
    store->setInt("zuanshi", 10);
    EXPECT_EQ(valueSeenByAnotherConnection(file(), "zuanshi"), 10);
    // An unmatched end is ignored, and the in-memory store takes batches as well.
    store->endReadBatch();
    // The in-memory store has no file to check, so only its own reads show that a set inside a
    // batch took effect.
    auto memory = SqliteStore::openInMemory();
    const engine::KeyValueStore::ReadBatch batch(*memory);
    memory->setInt("a", 1);
    EXPECT_EQ(memory->getInt("a", 0), 1);
    EXPECT_TRUE(logged.empty());
}

TEST_F(StoreTest, AWriteBatchCommitsItsSetsTogether) {
    auto store = SqliteStore::open(dir.string());
    store->setInt("jinbi", 500);
    {
        const engine::KeyValueStore::WriteBatch batch(*store);
        store->setInt("jinbi", 400);
        {
            const engine::KeyValueStore::WriteBatch inner(*store);  // batches nest
            store->setInt("shengji_index_3", 1);
        }
        // Nothing is on disk before the outermost batch ends; the store itself reads its sets.
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "jinbi"), 500);
        // The key has never been committed, so the query gives no row and the helper returns -1.
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "shengji_index_3"), -1);
        EXPECT_EQ(store->getInt("jinbi", 0), 400);
    }
    EXPECT_EQ(valueSeenByAnotherConnection(file(), "jinbi"), 400);
    EXPECT_EQ(valueSeenByAnotherConnection(file(), "shengji_index_3"), 1);
    {
        // Inside a read batch the write batch commits at its own end, and reading goes on.
        const engine::KeyValueStore::ReadBatch reads(*store);
        {
            // A write batch defers its sets even within a read batch: -1 is seen until this block
            // closes, then 29. The later set of zuanshi is outside it and commits at once.
            const engine::KeyValueStore::WriteBatch batch(*store);
            store->setInt("tili", 29);
            EXPECT_EQ(valueSeenByAnotherConnection(file(), "tili"), -1);
        }
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "tili"), 29);
        store->setInt("zuanshi", 3);
        EXPECT_EQ(valueSeenByAnotherConnection(file(), "zuanshi"), 3);
    }
    // The store is reopened with every value.
    store.reset();
    // The old store was reset first. Assigning alone would open the new one before the old one
    // closed.
    store = SqliteStore::open(dir.string());
    EXPECT_EQ(store->getInt("jinbi", 0), 400);
    EXPECT_EQ(store->getInt("tili", 0), 29);
    store->endWriteBatch();  // an unmatched end is ignored
    EXPECT_TRUE(logged.empty());
}

// Builds a real store with enough rows to span several pages, then closes it.
void fillStore(const fs::path& dir) {
    // The values alone take 400 * 64 = 25600 bytes. The store closes on return, so the caller
    // damages a file that no connection holds.
    auto store = SqliteStore::open(dir.string());
    for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(64, 'v'));
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarted) {
    // Each damage function captures nothing, which lets the lambda convert to a plain function
    // pointer. All get both paths, as some fill a real store in the directory before they spoil
    // the file.
    const struct {
        const char* name;
        void (*damage)(const fs::path& dir, const fs::path& file);
    } cases[] = {
        {"not a database", [](const fs::path&, const fs::path& f) { writeFile(f, "jinbi=100\nzuanshi=5\n"); }},
        {"header overwritten", [](const fs::path& d, const fs::path& f) {
             fillStore(d);
             // Opening for both input and output keeps the existing content, so only the bytes
             // written below change.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // These 16 bytes replace the whole signature string that starts every SQLite file.
             io.write("garbage garbage!", 16);
         }},
        {"page scrambled", [](const fs::path& d, const fs::path& f) {
             fillStore(d);
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // The noise covers bytes 4104 to 6103 and leaves the file header intact, so the
             // damage is not visible from the signature.
             io.seekp(4096 + 8);
             const std::string noise(2000, '\x5A');
             io.write(noise.data(), static_cast<std::streamsize>(noise.size()));
         }},
        {"another program's database", [](const fs::path&, const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // The file is valid SQLite and even has a kv table, but that table lacks the key and
             // value columns the store queries.
             sqlite3_exec(db, "CREATE TABLE kv(x INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, so the number in the kept file's name is 1
        // every time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logged.clear();
        c.damage(dir, file());
        // Taken before the open, because opening moves the damaged file aside and puts a new one
        // in its place.
        const std::string damagedBytes = readFile(file());

        auto store = SqliteStore::open(dir.string());
        EXPECT_EQ(store->getPath(), file().string());
        // Two of the cases had written key1 before the damage. The default shows that no old row
        // was carried over.
        EXPECT_EQ(store->getString("key1", "fresh"), "fresh");
        store->setInt("jinbi", 5);

        const fs::path aside = dir / (std::string(SqliteStore::kFileName) + ".damaged-1");
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_TRUE(readFile(aside) == damagedBytes);  // kept unchanged
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(aside.string()), std::string::npos) << logged[0];
        store.reset();
        EXPECT_EQ(SqliteStore::open(dir.string())->getInt("jinbi", 0), 5);
    }
}

TEST_F(StoreTest, ASecondDamageIsKeptBesideTheFirst) {
    writeFile(file(), "first");
    // The returned store is not kept, so it closes at the end of the statement and the fresh file
    // it made can be overwritten next.
    SqliteStore::open(dir.string());
    writeFile(file(), "second");
    SqliteStore::open(dir.string());
    // The number counts up past names already taken, so the second damage does not replace the
    // first file.
    EXPECT_EQ(readFile(dir / "store.sqlite.damaged-1"), "first");
    EXPECT_EQ(readFile(dir / "store.sqlite.damaged-2"), "second");
}

TEST_F(StoreTest, AnUnusableDirectoryFallsBackToMemory) {
    // Neither directory exists and open does not create them. It still returns a working store and
    // logs one warning that names the path.
    auto store = SqliteStore::open((dir / "missing" / "deeper").string());
    EXPECT_EQ(store->getPath(), "");
    store->setInt("jinbi", 9);
    EXPECT_EQ(store->getInt("jinbi", 0), 9);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("missing/deeper"), std::string::npos) << logged[0];
}

TEST_F(StoreTest, TheInstanceIsReplaceable) {
    engine::KeyValueStore::setInstance(nullptr);
    engine::KeyValueStore::getInstance()->setInt("a", 1);  // in memory until a store is set
    EXPECT_EQ(logged.size(), 1u);
    engine::KeyValueStore::setInstance(SqliteStore::open(dir.string()));
    // The earlier 1 went to the in-memory instance, and replacing the instance carries no values
    // over.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt("a", 0), 0);
    engine::KeyValueStore::getInstance()->setInt("a", 2);
    engine::KeyValueStore::setInstance(nullptr);
    EXPECT_EQ(SqliteStore::open(dir.string())->getInt("a", 0), 2);
}

}  // namespace
