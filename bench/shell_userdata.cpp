// The player model's setters as a level calls them (a coin credit, a tip, an item used: each one
// committed write to the store on disk, which runs WAL with synchronous=NORMAL), beside raw
// SQLite doing the same committed upserts with WAL and synchronous=FULL (normal_sync:0) and with
// the store's own WAL and synchronous=NORMAL (normal_sync:1: durable across a crash of the game,
// not across a power cut), in writes per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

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

void UserDataSettersDuringALevel(benchmark::State& state) {
    const TempDir dir("bench_userdata");
    engine::KeyValueStore::setInstance(engine::SqliteStore::open(dir.str()));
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
