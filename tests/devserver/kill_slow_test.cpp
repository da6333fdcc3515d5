// The server killed with SIGKILL while clients upload, twenty times over: after each restart the
// database passes its integrity check and holds every upload it had answered with status 1.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "tests/devserver/ServerFixture.h"
#include "tests/support/TempDir.h"

namespace devserver::test {
namespace {

namespace fs = std::filesystem;

// Each client uploads from its own thread under its own account.
constexpr int kClients = 8;
constexpr int kKills = 20;

// A server in a child process over the file, reporting its port on a pipe.
struct ChildServer {
    pid_t pid = -1;
    int port = 0;

    // The server must be a process of its own, since SIGKILL would otherwise end the test as well.
    // The constructor returns once the child has reported its port, and a port of 0 means it did
    // not start.
    explicit ChildServer(const std::string& database) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            DevServerOptions options;
            options.databasePath = database;
            options.passwordIterations = 1000;
            DevServer server(options);
            // Port 0 lets the system choose a free one. The number has to go through the pipe
            // before serve(), which does not return while the server runs.
            const int bound = server.bind(0);
            if (write(fds[1], &bound, sizeof bound) != sizeof bound) _exit(1);
            close(fds[1]);
            server.serve();
            // _exit ends the child without running the exit handlers and buffered output it
            // inherited from the test process.
            _exit(0);
        }
        // The parent has to give up its own write end: otherwise read() would wait forever when
        // the child dies before reporting, instead of seeing the end of the pipe.
        close(fds[1]);
        if (read(fds[0], &port, sizeof port) != sizeof port) port = 0;
        close(fds[0]);
    }
    void kill9() const {
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the process is really gone, so its locks on the database are released before
        // the file is opened again. It also leaves no zombie behind.
        waitpid(pid, &status, 0);
    }
};

// SQLite answers a single row "ok" for an intact file and otherwise one row for each problem; the
// rows are joined, so the failed test shows them all.
std::string integrity(const std::string& database) {
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr);
        out.clear();
        while (sqlite3_step(query) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return out;
}

Reply postTo(int port, const std::string& path, const std::string& body) {
    // A new connection for each request with short timeouts, so a client whose server was killed
    // in mid-request comes back soon and its thread can be joined.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    Reply reply;
    const auto response = client.Post(("/zrelease/" + path).c_str(), body, "application/x-www-form-urlencoded");
    // No answer gives a default Reply, whose status the caller must not take for 1. This is the
    // case the test turns on: the upload may or may not have been stored.
    if (!response) return reply;
    reply.httpStatus = response->status;
    reply.body = response->body;
    reply.json.Parse(reply.body.c_str());
    return reply;
}

// sent is raised before the request and answered after its success, so the stored value must lie
// between them. If 40 was answered and 41 was cut off by the kill, both 40 and 41 are right, 39 is
// a lost upload, and 42 was never sent.
TEST(ServerKill, EveryAnsweredUploadSurvivesTwentyKills) {
    const fs::path name = support::freshTempDir("huoguo-devserver-kill");
    const std::string database = (name / "devserver.db").string();
    struct Client {
        std::string user;  // "userID=..&uuid=..&token=.."
        std::int64_t answered = 0;  // the highest coin count answered with status 1
        std::int64_t sent = 0;      // the highest sent
    };
    std::vector<Client> clients(kClients);
    {
        // The first server only creates the accounts. It is killed too, so the rounds below
        // already depend on the logins and tokens having survived.
        ChildServer server(database);
        ASSERT_GT(server.port, 0);
        for (int i = 0; i < kClients; ++i) {
            const Reply login = postTo(server.port, "user/youkedenglu.lua", "uuid=" + std::to_string(500 + i));
            ASSERT_EQ(login.status(), 1) << login.body;
            clients[static_cast<std::size_t>(i)].user =
                "userID=" + std::to_string(login.result()["userData"]["userID"].GetInt64()) + "&uuid=" +
                std::to_string(500 + i) + "&token=" + login.result()["token"].GetString();
        }
        server.kill9();
    }
    // The fixed seed repeats the same delays in each run, though not the exact moment at which a
    // kill hits a request.
    std::mt19937 rng(15);
    std::int64_t acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        ChildServer server(database);
        ASSERT_GT(server.port, 0) << "restart " << kill;
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (Client& c : clients) {
            // Each thread works on a Client no other thread touches, so its counters need no lock.
            // The main thread reads them only after join().
            threads.emplace_back([&c, &stop, port = server.port] {
                while (!stop) {
                    const std::int64_t coins = c.sent + 1;
                    c.sent = coins;
                    const std::string data = encode(R"({"gamedata":{"jinbi":)" + std::to_string(coins) + "}}");
                    const Reply reply = postTo(port, "user/updatedata.lua", c.user + "&data=" + data);
                    if (reply.status() == 1) c.answered = coins;
                }
            });
        }
        // A pause of 150 to 399 milliseconds, so the kills fall at different points of the upload
        // traffic.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + rng() % 250));
        server.kill9();
        // Set only after the kill: stopping the clients first would let them finish their
        // requests, and no upload would be interrupted.
        stop = true;
        for (std::thread& t : threads) t.join();

        // Checked before the next server opens the file, so it is the state left by the kill that
        // is examined.
        ASSERT_EQ(integrity(database), "ok") << "after kill " << kill;
        ChildServer again(database);
        ASSERT_GT(again.port, 0);
        for (const Client& c : clients) {
            const Reply data = postTo(again.port, "user/data.lua", c.user);
            ASSERT_EQ(data.status(), 1) << data.body;
            // A client without any answered upload may have no coin count on the server yet, so
            // the member is not read and 0 stands in for it.
            const std::int64_t held =
                c.answered > 0 ? data.result()["gamedata"]["jinbi"].GetInt64() : 0;
            EXPECT_GE(held, c.answered) << "after kill " << kill << ": an answered upload was lost";
            EXPECT_LE(held, c.sent) << "after kill " << kill;
            acknowledged += c.answered;
        }
        again.kill9();
    }
    // Guards against an empty success: if no upload were ever answered, the checks above would
    // hold without testing anything.
    EXPECT_GT(acknowledged, 0) << "the clients did get uploads through";
    fs::remove_all(name);
}

}  // namespace
}  // namespace devserver::test
