// The player model's load of a fresh install from the store file beside one raw SQLite
// transaction reading the same keys (goal: at most 1.5 times), and the player model's setters as
// a level calls them (a coin credit, a tip, an item used: each one committed write to the store on
// disk, which runs WAL with synchronous=NORMAL), beside raw SQLite doing the same committed
// upserts with WAL and synchronous=FULL (normal_sync:0) and with the store's own WAL and
// synchronous=NORMAL (normal_sync:1: durable across a crash of the game, not across a power cut),
// in writes per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "tests/support/CountingStore.h"

namespace {

// A fresh directory for one benchmark's files, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Takes every request and answers none: the load's time request goes nowhere.
class QuietHttp final : public engine::HttpClient {
public:
    void post(engine::HttpRequest, engine::HttpCallback, engine::Ref*) override {}
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }
};

// Makes the store file of a fresh install in dir by loading the model once; returns the keys the
// load read, in order.
std::vector<std::string> freshInstallKeys(const std::string& dir) {
    engine::HttpClient::setInstance(std::make_unique<QuietHttp>());
    auto counting = std::make_unique<testsupport::CountingStore>(engine::SqliteStore::open(dir));
    counting->recordKeys = true;
    testsupport::CountingStore* store = counting.get();
    engine::KeyValueStore::setInstance(std::move(counting));
    Singleton<UserData>::getInstance()->loadData();
    std::vector<std::string> keys = store->keysRead;
    Singleton<UserData>::destroyInstance();
    engine::KeyValueStore::setInstance(nullptr);
    return keys;
}

void UserDataLoadFreshInstall(benchmark::State& state) {
    const TempDir dir("bench_userdata_load");
    const std::size_t keys = freshInstallKeys(dir.str()).size();
    engine::KeyValueStore::setInstance(engine::SqliteStore::open(dir.str()));
    UserData* user = Singleton<UserData>::getInstance();
    for (auto _ : state) user->loadData();
    state.counters["reads"] = static_cast<double>(keys);
    Singleton<UserData>::destroyInstance();
    engine::KeyValueStore::setInstance(nullptr);
    engine::HttpClient::setInstance(nullptr);
}
BENCHMARK(UserDataLoadFreshInstall)->Unit(benchmark::kMicrosecond);

void RawSqliteReadsTheLoadsKeysInOneTransaction(benchmark::State& state) {
    const TempDir dir("bench_userdata_raw");
    const std::vector<std::string> keys = freshInstallKeys(dir.str());
    engine::HttpClient::setInstance(nullptr);
    sqlite3* db = nullptr;
    sqlite3_open((dir.str() + "/" + engine::SqliteStore::kFileName).c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    long long sum = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& key : keys) {
            sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW) sum += sqlite3_column_int64(select, 0);
            sqlite3_reset(select);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["reads"] = static_cast<double>(keys.size());
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(RawSqliteReadsTheLoadsKeysInOneTransaction)->Unit(benchmark::kMicrosecond);

void UserDataSettersDuringALevel(benchmark::State& state) {
    const TempDir dir("bench_userdata");
    engine::KeyValueStore::setInstance(engine::SqliteStore::open(dir.str()));
    engine::HttpClient::setInstance(std::make_unique<QuietHttp>());
    UserData* user = Singleton<UserData>::getInstance();
    user->loadData();
    for (int i = 0; i < UserData::kDaoJuCount; ++i) user->setGameDaoJuNum(i, 5);
    int n = 0;
    for (auto _ : state) {
        // Mostly coin credits, now and then a diamond or an item, as a level's payments go.
        switch (++n % 8) {
        case 0:
            user->setGameDaoJuNum(2, -1);
            break;
        case 4:
            user->setJiaZuanShi(1);
            break;
        default:
            user->setJiaJinBi(15);
        }
    }
    state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Singleton<UserData>::destroyInstance();
    engine::KeyValueStore::setInstance(nullptr);
    engine::HttpClient::setInstance(nullptr);
}
BENCHMARK(UserDataSettersDuringALevel)->Unit(benchmark::kMicrosecond)->UseRealTime();

void RawSqliteCommittedUpserts(benchmark::State& state) {
    const TempDir dir("bench_sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir.str() + "/raw.sqlite").c_str(), &db);
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") +
                              (state.range(0) == 0 ? "FULL" : "NORMAL") +
                              "; CREATE TABLE kv (key TEXT PRIMARY KEY, value)";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", -1,
                       &upsert, nullptr);
    int coins = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "jinbi", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, coins += 15);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(RawSqliteCommittedUpserts)->ArgName("normal_sync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
