// The key-value store's set and the HTTP client's round trip, each beside the same work done
// with raw SQLite / raw libcurl in the same run, so the cost of our layer can be read off; the
// round trip also alternates with raw libcurl multi, request by request (goal: counter
// "vs_raw_multi" at most 1.15).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/temp_dir.h"
#include "engine/core/Director.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/SqliteStore.h"
#include "tests/support/TestHttpServer.h"

namespace {

using bench::TempDir;

const std::string kBody = "userID=1024&qiandao_id=2";

std::size_t appendAnswer(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The loopback server answering the sign-in path, as the game's server would.
struct SignInServer {
    SignInServer() { server.script("/user/qiandao.lua", support::ScriptedReply::json(R"({"result":{"status":1}})")); }
    support::TestHttpServer server;
    const std::string url = server.url("user/qiandao.lua");
};

// A raw easy handle posting the benchmark body to url, writing the answer to answer.
CURL* rawPost(const std::string& url, std::string& answer) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendAnswer);
    return easy;
}

// One committed set through the store, which runs WAL with synchronous=NORMAL.
void BM_StoreSetInt_WalNormalSync(benchmark::State& state) {
    const TempDir dir;
    const auto store = engine::SqliteStore::open(dir.path());
    int i = 0;
    for (auto _ : state) store->setInt("jinbi", ++i);
}
BENCHMARK(BM_StoreSetInt_WalNormalSync);

// The same upsert with the store's settings (WAL, synchronous=NORMAL), straight on SQLite.
void BM_RawSqliteSetInt_WalNormalSync(benchmark::State& state) {
    const TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() + "/raw.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "jinbi", 5, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 2, ++i);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteSetInt_WalNormalSync);

// One request through the client, the game thread stepping frames until its answer has run.
void clientRoundTrip(engine::CurlHttpClient& client, const std::string& url) {
    engine::Director* director = engine::Director::getInstance();
    bool done = false;
    client.post({url, kBody, ""}, [&done](const engine::HttpResponse& r) { done = r.succeeded; });
    while (!done) director->step(0);
}

// One request on a multi handle driven on the calling thread, with a new easy handle.
void rawMultiRoundTrip(CURLM* multi, const std::string& url) {
    std::string answer;
    CURL* easy = rawPost(url, answer);
    curl_multi_add_handle(multi, easy);
    for (int running = 1; running;) {
        curl_multi_perform(multi, &running);
        if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
}

void BM_HttpClientRoundTrip(benchmark::State& state) {
    const SignInServer sign;
    engine::CurlHttpClient client;
    for (auto _ : state) clientRoundTrip(client, sign.url);
}
BENCHMARK(BM_HttpClientRoundTrip)->UseRealTime();

// The client and raw multi in turn, one request each per iteration, against the same server;
// the medians of their round trips and their ratio.
void BM_HttpClientVsRawMulti(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const SignInServer sign;
    engine::CurlHttpClient client;
    CURLM* multi = curl_multi_init();
    std::vector<double> ours, raw;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        clientRoundTrip(client, sign.url);
        const auto t1 = Clock::now();
        rawMultiRoundTrip(multi, sign.url);
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        raw.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    curl_multi_cleanup(multi);
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double oursUs = median(ours), rawUs = median(raw);
    state.counters["client_us"] = oursUs;
    state.counters["raw_multi_us"] = rawUs;
    state.counters["vs_raw_multi"] = rawUs > 0 ? oursUs / rawUs : 0;
}
BENCHMARK(BM_HttpClientVsRawMulti)->UseRealTime();

// The same POST on one reused easy handle, performed on the calling thread.
void BM_RawCurlRoundTrip(benchmark::State& state) {
    const SignInServer sign;
    std::string answer;
    CURL* easy = rawPost(sign.url, answer);
    for (auto _ : state) {
        answer.clear();
        curl_easy_perform(easy);
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_RawCurlRoundTrip)->UseRealTime();

// Parallel-capable raw libcurl: a multi handle driven on the calling thread, one new easy
// handle per request.
void BM_RawCurlMultiRoundTrip(benchmark::State& state) {
    const SignInServer sign;
    CURLM* multi = curl_multi_init();
    for (auto _ : state) rawMultiRoundTrip(multi, sign.url);
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_RawCurlMultiRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
