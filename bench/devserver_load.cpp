// The local server under load from many clients at once, beside a bare handler of the same HTTP
// library that answers a constant, in the same run:
// - 32 clients sending uploads without pause: requests per second, against the bare handler
//   answering the same requests (counter "vs_bare": the goal is at least 0.5);
// - 8 clients logging in without pause while one more asks for the time: the time request's
//   latency (counters in milliseconds; the goal for "time_p99_ms" is under 20);
// - one client uploading, first alone, then while 8 clients flood the server with channel logins
//   of new users (each makes an account and hashes its password): the upload's median latency in
//   both, and their ratio (counter "flood_vs_quiet": the goal is at most 2).
// Each client keeps its connection open, as the game's HTTP client does.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "bench/temp_dir.h"
#include "devserver/DevServer.h"
#include "engine/services/PercentEncoding.h"

namespace {

using bench::TempDir;

using Clock = std::chrono::steady_clock;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kForm = "application/x-www-form-urlencoded";
constexpr int kUploadClients = 32;
constexpr int kLoginClients = 8;
// One window of the upload comparison, which takes turns in several of them, and the time the
// logins run.
constexpr auto kUploadWindow = std::chrono::seconds(1);
constexpr auto kLoginTime = std::chrono::seconds(5);
// The bare server's workers, as many as the local server's.
constexpr std::size_t kWorkers = 64;

// The local server on a free port of the loopback, serving on its own thread.
class RunningServer {
public:
    explicit RunningServer(int passwordIterations)
        : m_server(devserver::DevServerOptions{m_dir.path() + "/bench.db", devserver::systemSeconds, passwordIterations}),
          m_port(m_server.bind(0)),
          m_thread([this] { m_server.serve(); }) {
        while (!m_server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    TempDir m_dir;
    devserver::DevServer m_server;
    int m_port;
    std::thread m_thread;
};

// A server of the same library set up as the local one, whose one handler answers a constant.
class BareServer {
public:
    BareServer() {
        m_http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        m_http.set_tcp_nodelay(true);
        m_http.Post("/zrelease/(.+)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"result":{"status":1,"isemail":false}})", "application/json; charset=utf-8");
        });
        m_port = m_http.bind_to_any_port(kHost);
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BareServer() {
        m_http.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_http;
    int m_port = -1;
    std::thread m_thread;
};

std::unique_ptr<httplib::Client> client(int port) {
    auto c = std::make_unique<httplib::Client>(kHost, port);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

// Posts a form body to a path under the base; the answer's body, "" when the request failed.
std::string post(httplib::Client& c, const std::string& path, const std::string& body) {
    const auto result = c.Post(("/zrelease/" + path).c_str(), body, kForm);
    return result && result->status == 200 ? result->body : std::string();
}

// An account logged in: what its requests carry.
struct Session {
    std::int64_t userID = 0;
    std::int64_t uuid = 0;
    std::string token;
};

// Logs in as the guest of install uuid.
Session guestLogin(httplib::Client& c, std::int64_t uuid) {
    rapidjson::Document doc;
    doc.Parse(post(c, "user/youkedenglu.lua", "uuid=" + std::to_string(uuid)).c_str());
    Session s;
    s.uuid = uuid;
    if (!doc.IsObject() || !doc.HasMember("result") || !doc["result"].IsObject()) return s;
    const auto& result = doc["result"];
    if (result.HasMember("token") && result["token"].IsString()) s.token = result["token"].GetString();
    if (result.HasMember("userData") && result["userData"].IsObject() && result["userData"].HasMember("userID") &&
        result["userData"]["userID"].IsInt64()) {
        s.userID = result["userData"]["userID"].GetInt64();
    }
    return s;
}

// An upload of a game's 30-second tick: the coins, an item count and a level's stars.
std::string uploadBody(const Session& s, int n) {
    const std::string data = R"({"gamedata":{"jinbi":)" + std::to_string(n) + R"(,"level":3},"daoju":{"2":)" +
                             std::to_string(n % 50) + R"(},"guanka_xing":{"1":3}})";
    return "userID=" + std::to_string(s.userID) + "&uuid=" + std::to_string(s.uuid) +
           "&data=" + engine::percentEncode(data) + "&token=" + engine::percentEncode(s.token);
}

bool accepted(const std::string& answer) { return answer.find(R"("status":1)") != std::string::npos; }

// What a load run counted within its time.
struct Load {
    std::int64_t requests = 0;
    std::int64_t failures = 0;
    double seconds = 0;
};

// Runs send(client, n) on each of clients threads without pause for a time; send returns
// whether the request was answered as it should be. Requests still out at the end are not counted.
Load runLoad(int clients, std::chrono::seconds time, const std::function<bool(int client, std::int64_t n)>& send) {
    std::atomic<std::int64_t> requests{0}, failures{0};
    std::vector<std::thread> threads;
    const auto end = Clock::now() + time;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            for (std::int64_t n = 1; Clock::now() < end; ++n) {
                const bool answered = send(i, n);
                if (Clock::now() < end) (answered ? requests : failures).fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    return {requests.load(), failures.load(), std::chrono::duration<double>(time).count()};
}

void report(benchmark::State& state, const Load& load) {
    state.SetIterationTime(load.seconds);
    state.counters["requests_per_s"] = double(load.requests) / load.seconds;
    state.counters["failures"] = double(load.failures);
}

// The p-th quantile (0..1) of sorted values.
double quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

// The median of values (which it sorts).
double median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The bare handler and the local server take turns, one load window each, so that both see the
// same machine (other work on it changes from second to second); the medians are compared.
void BM_UploadsBesideBareHandler_32Clients(benchmark::State& state) {
    const BareServer bare;
    // Uploads hash nothing: a low iteration count only makes the guest logins quick.
    const RunningServer server(1000);
    std::vector<std::unique_ptr<httplib::Client>> bareClients, clients;
    std::vector<Session> sessions;
    for (int i = 0; i < kUploadClients; ++i) {
        bareClients.push_back(client(bare.port()));
        clients.push_back(client(server.port()));
        sessions.push_back(guestLogin(*clients.back(), 10000000 + i));
    }
    const std::string bareBody = uploadBody(sessions[0], 1);
    std::vector<double> bareRates, serverRates;
    std::int64_t failures = 0;
    for (auto _ : state) {
        const Load b = runLoad(kUploadClients, kUploadWindow, [&](int i, std::int64_t) {
            return accepted(post(*bareClients[std::size_t(i)], "user/updatedata.lua", bareBody));
        });
        const Load s = runLoad(kUploadClients, kUploadWindow, [&](int i, std::int64_t n) {
            const auto c = std::size_t(i);
            return accepted(post(*clients[c], "user/updatedata.lua", uploadBody(sessions[c], int(n))));
        });
        state.SetIterationTime(b.seconds + s.seconds);
        bareRates.push_back(double(b.requests) / b.seconds);
        serverRates.push_back(double(s.requests) / s.seconds);
        failures += b.failures + s.failures;
    }
    const double bareRate = median(bareRates);
    const double serverRate = median(serverRates);
    state.counters["bare_per_s"] = bareRate;
    state.counters["uploads_per_s"] = serverRate;
    state.counters["vs_bare"] = bareRate > 0 ? serverRate / bareRate : 0;
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_UploadsBesideBareHandler_32Clients)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// Eight accounts log in again and again (each login hashes its password at the server's own
// iteration count) while one more client asks for the time; each time request's latency is kept.
void BM_DevServerTimeWhileLogins_8Clients(benchmark::State& state) {
    const RunningServer server(devserver::DevServerOptions{}.passwordIterations);
    std::vector<std::unique_ptr<httplib::Client>> clients;
    std::vector<std::string> logins;
    for (int i = 0; i < kLoginClients; ++i) {
        clients.push_back(client(server.port()));
        const std::string name = "bench" + std::to_string(100 + i);
        post(*clients.back(), "user/register.lua", "username=" + name + "&password=secret1&mail=a%40b.c");
        logins.push_back("username=" + name + "&password=secret1&uuid=" + std::to_string(20000000 + i));
    }
    const auto timeClient = client(server.port());
    for (auto _ : state) {
        std::vector<double> latencies;
        std::atomic<bool> stop{false};
        std::thread timer([&] {
            while (!stop) {
                const auto start = Clock::now();
                const bool answered = !post(*timeClient, "time_60.lua", "").empty();
                if (answered) latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const Load load = runLoad(kLoginClients, kLoginTime, [&](int i, std::int64_t) {
            return accepted(post(*clients[std::size_t(i)], "user/user_login.lua", logins[std::size_t(i)]));
        });
        stop = true;
        timer.join();
        report(state, load);
        std::sort(latencies.begin(), latencies.end());
        state.counters["time_requests"] = double(latencies.size());
        state.counters["time_p50_ms"] = quantile(latencies, 0.50);
        state.counters["time_p99_ms"] = quantile(latencies, 0.99);
        state.counters["time_max_ms"] = latencies.empty() ? 0 : latencies.back();
    }
}
BENCHMARK(BM_DevServerTimeWhileLogins_8Clients)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Median latency in milliseconds of one client's uploads made one after the other for a time.
double uploadLatency(httplib::Client& c, const Session& session, std::chrono::seconds time) {
    std::vector<double> latencies;
    const auto end = Clock::now() + time;
    for (int n = 1; Clock::now() < end; ++n) {
        const auto start = Clock::now();
        if (accepted(post(c, "user/updatedata.lua", uploadBody(session, n)))) {
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    return median(latencies);
}

void BM_UploadLatencyDuringChannelLogins_8Clients(benchmark::State& state) {
    const RunningServer server(devserver::DevServerOptions{}.passwordIterations);
    const auto uploader = client(server.port());
    const Session session = guestLogin(*uploader, 30000000);
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kLoginClients; ++i) clients.push_back(client(server.port()));
    for (auto _ : state) {
        const double quiet = uploadLatency(*uploader, session, kLoginTime);
        std::atomic<bool> flooding{true};
        std::atomic<std::int64_t> users{0};
        std::vector<std::thread> flood;
        for (int i = 0; i < kLoginClients; ++i) {
            flood.emplace_back([&, i] {
                while (flooding) {
                    const std::string sid = "flood" + std::to_string(users.fetch_add(1));
                    post(*clients[std::size_t(i)], "anysdk/login_kupai.lua", "sid=" + sid + "&uuid=" + std::to_string(40000000 + i));
                }
            });
        }
        const double flooded = uploadLatency(*uploader, session, kLoginTime);
        flooding = false;
        for (std::thread& t : flood) t.join();
        state.SetIterationTime(2 * std::chrono::duration<double>(kLoginTime).count());
        state.counters["upload_quiet_p50_ms"] = quiet;
        state.counters["upload_flood_p50_ms"] = flooded;
        state.counters["flood_vs_quiet"] = quiet > 0 ? flooded / quiet : 0;
        state.counters["channel_logins"] = double(users.load());
    }
}
BENCHMARK(BM_UploadLatencyDuringChannelLogins_8Clients)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
