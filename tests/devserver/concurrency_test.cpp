// Requests served at the same time: logins of one install, claims of one account and uploads of
// many accounts keep the same outcome as one after another.
#include <algorithm>
#include <set>
#include <thread>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using ConcurrencyTest = ServerFixture;

// Runs body(i) on n threads at once and waits for them.
template <typename Body>
void together(int n, Body body) {
    // The threads hold body by reference and their index by value. Joining them before the return
    // keeps body alive for as long as they use it, and lets callers read the results without a
    // lock.
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) threads.emplace_back([&body, i] { body(i); });
    for (std::thread& t : threads) t.join();
}

TEST_F(ConcurrencyTest, GuestLoginsOfOneInstallAtOnceShareOneAccountAndPassword) {
    constexpr int kClients = 16;
    std::vector<std::string> answers(kClients);
    // The vector has its full size beforehand and each thread writes its own slot, so no lock is
    // needed and nothing is reallocated under a running thread.
    together(kClients, [&](int i) { answers[static_cast<std::size_t>(i)] = postExactly("user/youkedenglu.lua", "uuid=900").body; });
    // Holds pairs of id and password: a single id answered with two different passwords would
    // still make two entries and fail the size check.
    std::set<std::pair<std::int64_t, std::string>> accounts;
    for (const std::string& body : answers) {
        rapidjson::Document json;
        json.Parse(body.c_str());
        // The shape is checked before the fields are read, and on the test's own thread, where an
        // ASSERT can end the test.
        ASSERT_TRUE(json.IsObject() && json["result"].IsObject() && json["result"]["status"].GetInt() == 1) << body;
        const auto& user = json["result"]["userData"];
        accounts.emplace(user["userID"].GetInt64(), user["password"].GetString());
    }
    EXPECT_EQ(accounts.size(), 1u);
}

TEST_F(ConcurrencyTest, LoginsOfManyAccountsAtOnceAllSucceed) {
    // Each login reads the account, hashes and then writes: a read left open over the hash used
    // to fail the write with "database is locked" once another login had written meanwhile.
    constexpr int kClients = 8;
    constexpr int kLogins = 10;
    // The accounts are created one after another before the threads start, each with its own name
    // and uuid, so that just the logins overlap.
    for (int i = 0; i < kClients; ++i) registerAndLogin("login" + std::to_string(i), "secret1", 200 + i);
    std::vector<std::vector<Reply>> replies(kClients);
    together(kClients, [&](int i) {
        const std::string body = form({{"username", "login" + std::to_string(i)}, {"password", "secret1"},
                                       {"uuid", std::to_string(200 + i)}});
        // Each thread appends to its own inner vector, and the outer one does not change size.
        // With 8 clients and 10 logins, 80 replies are checked afterwards.
        for (int n = 0; n < kLogins; ++n) replies[static_cast<std::size_t>(i)].push_back(postExactly("user/user_login.lua", body));
    });
    for (const auto& client : replies) {
        for (const Reply& reply : client) {
            EXPECT_EQ(reply.httpStatus, 200) << reply.body;
            EXPECT_EQ(reply.status(), 1) << reply.body;
        }
    }
}

TEST_F(ConcurrencyTest, AClaimSentManyTimesAtOnceIsCreditedOnce) {
    const std::string user = "userID=" + std::to_string(registerAndLogin("claimer", "secret1", 5));
    constexpr int kClients = 12;
    std::vector<int> statuses(kClients);
    together(kClients, [&](int i) { statuses[static_cast<std::size_t>(i)] = post("user/qitiandenglu.lua", user + "&qiandao_id=2").status(); });
    // One of the twelve requests may win; the other eleven must see the claim already made and be
    // refused.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 1);
    // The stored count is read as well, since the statuses alone would not show a pack credited
    // twice.
    EXPECT_EQ(post("user/data.lua", user).result()["netdata"]["qitiandenglucishu"].GetInt(), 1);
}

TEST_F(ConcurrencyTest, ASignSentManyTimesAtOnceCountsOneDay) {
    const std::string user = "userID=" + std::to_string(registerAndLogin("signer", "secret1", 6));
    constexpr int kClients = 12;
    std::vector<int> statuses(kClients);
    // Here qiandao_id=2 signs the day, and the request with 1 below reads the state without
    // signing.
    together(kClients, [&](int i) { statuses[static_cast<std::size_t>(i)] = post("user/qiandao.lua", user + "&qiandao_id=2").status(); });
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 1);
    EXPECT_EQ(post("user/qiandao.lua", user + "&qiandao_id=1").result()["qiandaocishu"].GetInt(), 1);
}

TEST_F(ConcurrencyTest, UploadsOfManyAccountsAtOnceAreAllKept) {
    constexpr int kClients = 8;
    constexpr int kUploads = 20;
    std::vector<std::string> users;
    for (int i = 0; i < kClients; ++i) {
        // The account is registered with uuid 100 + i, and the uploads of the same client send
        // that uuid again.
        users.push_back("userID=" + std::to_string(registerAndLogin("upload" + std::to_string(i), "secret1", 100 + i)));
    }
    // Shared by the threads, unlike the slots of the other tests, and therefore atomic.
    std::atomic<int> accepted{0};
    together(kClients, [&](int i) {
        for (int n = 1; n <= kUploads; ++n) {
            // The value names both the upload and the client: upload 20 of client 3 sends 203. As
            // i stays below 10, no two uploads send the same value, so data stored under the wrong
            // account would show.
            const std::string data = encode(R"({"gamedata":{"jinbi":)" + std::to_string(n * 10 + i) + "}}");
            const std::string uuid = std::to_string(100 + i);
            if (post("user/updatedata.lua", users[static_cast<std::size_t>(i)] + "&uuid=" + uuid + "&data=" + data).status() == 1) {
                ++accepted;
            }
        }
    });
    EXPECT_EQ(accepted.load(), kClients * kUploads);
    for (int i = 0; i < kClients; ++i) {
        // A client sends its next upload after the answer to the previous one, so the last value
        // must remain: 200 + i.
        EXPECT_EQ(post("user/data.lua", users[static_cast<std::size_t>(i)]).result()["gamedata"]["jinbi"].GetInt(), kUploads * 10 + i);
    }
}

}  // namespace
}  // namespace devserver::test
