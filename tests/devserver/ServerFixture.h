// A devserver running in-process on a free loopback port over a fresh database, with a clock the
// test sets, and a client that posts form bodies and parses the JSON answers. Like the game, the
// client adds the token of the account's latest login to every request on a path that needs one.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Router.h"
#include "tests/support/TempDir.h"

namespace devserver::test {

struct Reply {
    int httpStatus = 0;
    std::string body;
    rapidjson::Document json;

    // result.status, or -1 when the answer has no such member.
    int status() const {
        if (!json.IsObject() || !json.HasMember("result") || !json["result"].IsObject()) return -1;
        const auto& result = json["result"];
        return result.HasMember("status") && result["status"].IsInt() ? result["status"].GetInt() : -1;
    }
    const rapidjson::Value& result() const { return json["result"]; }
    std::string message() const {
        const auto& r = result();
        return r.HasMember("message") && r["message"].IsString() ? r["message"].GetString() : "";
    }
};

// Percent-encodes a value as the game does: every byte but A-Z a-z 0-9 - . _ ~ becomes %XX.
inline std::string encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A form body of name/value pairs, each value encoded.
inline std::string form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=" + encode(value);
    }
    return body;
}

class ServerFixture : public ::testing::Test {
protected:
    // The payment side's secret the server is started with.
    static constexpr const char* kPaySecret = "payment-side-secret-for-tests";
    // 2026-03-10 02:00 UTC: any fixed time will do; tests move it forward.
    static constexpr std::int64_t kStartTime = 1773108000;
    // The draws' seed, so that every run of a test draws the same prizes.
    static constexpr std::uint64_t kSeed = 20250101;

    void SetUp() override {
        m_dir = support::freshTempDir("devserver_test");
        start();
    }

    void TearDown() override {
        shutdown();
        std::filesystem::remove_all(m_dir);
    }

    // Starts a server over the fixture's database file.
    void start() {
        DevServerOptions options;
        options.databasePath = databasePath();
        options.clock = [this] { return m_now.load(); };
        options.passwordIterations = 1000;
        options.festival = m_festival;
        options.seed = kSeed;
        options.paySecret = kPaySecret;
        m_server = std::make_unique<DevServer>(options);
        m_port = m_server->bind(0);
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->serve(); });
        while (!m_server->isRunning()) std::this_thread::yield();
    }

    void shutdown() {
        if (!m_server) return;
        m_server->stop();
        m_thread.join();
        m_server.reset();
    }

    // Stops the server and starts a new one over the same file.
    void restart() {
        shutdown();
        start();
    }

    std::string databasePath() const { return (m_dir / "devserver.db").string(); }

    // Posts a body to /zrelease/<path>, adding "token" as the game does: on a path that needs
    // one, when the body has none, the token of the account its "userID" names, else of the
    // latest login. Login answers are remembered.
    Reply post(const std::string& path, const std::string& body) const {
        const std::string sent = Router::isOpen(path) || hasField(body, "token") ? body : withToken(body);
        Reply reply = postExactly(path, sent);
        if (Router::isOpen(path) && reply.status() == 1) remember(reply);
        return reply;
    }

    // Posts the body unchanged.
    Reply postExactly(const std::string& path, const std::string& body) const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_connection_timeout(5, 0);
        Reply reply;
        const auto response = client.Post(("/zrelease/" + path).c_str(), body, "application/x-www-form-urlencoded");
        if (!response) return reply;
        reply.httpStatus = response->status;
        reply.body = response->body;
        reply.json.Parse(reply.body.c_str());
        return reply;
    }

    // The payment side reports order as paid by account for the recharge pack priced yuan (a pack
    // of the shop table; any other price names no pack), carrying secret.
    Reply payOrder(std::int64_t account, const std::string& order, int yuan, const std::string& secret = kPaySecret) const {
        const std::map<int, int> packs{{6, 1}, {30, 2}, {68, 3}, {128, 4}, {328, 5}, {648, 6}};
        const auto pack = packs.find(yuan);
        const std::string code = pack == packs.end() ? "none" : "huoguo.zuanshi." + std::to_string(pack->second);
        return postExactly("pay/dingdan.lua", form({{"userID", std::to_string(account)}, {"order", order}, {"pack", code},
                                                    {"secret", secret}}));
    }

    // Registers and logs in an account; returns its user id.
    std::int64_t registerAndLogin(const std::string& name, const std::string& password, int uuid) const {
        const Reply reg = post("user/register.lua", form({{"username", name}, {"password", password}, {"mail", ""}}));
        EXPECT_EQ(reg.status(), 1) << reg.body;
        const Reply login = post("user/user_login.lua",
                                 form({{"username", name}, {"password", password}, {"uuid", std::to_string(uuid)}}));
        EXPECT_EQ(login.status(), 1) << login.body;
        return login.status() == 1 ? login.result()["userData"]["userID"].GetInt64() : 0;
    }

    // a asks b to be friends and b accepts (b's oldest pending request must be a's).
    void befriend(std::int64_t a, std::int64_t b) const {
        const std::string from = std::to_string(a);
        const std::string to = std::to_string(b);
        ASSERT_EQ(post("user/contact_new.lua", form({{"userID", from}, {"new_contact_userID", to}})).status(), 1);
        const Reply r = post("user/email_caozuo.lua", form({{"userID", to}, {"eamil_type", "email_jiahaoyou"},
                                                            {"caozuo", "tongyi"}, {"index", "0"}}));
        ASSERT_EQ(r.status(), 1) << r.body;
    }

    // The token of the account's latest login through post(), "" when none.
    std::string tokenOf(std::int64_t account) const {
        const auto it = m_tokens.find(account);
        return it == m_tokens.end() ? std::string() : it->second;
    }

    int port() const { return m_port; }
    // The paths the running server answers.
    std::vector<std::string> paths() const { return m_server->paths(); }
    void setTime(std::int64_t t) { m_now = t; }
    void advance(std::int64_t seconds) { m_now += seconds; }
    std::int64_t now() const { return m_now; }

    // Whether the next start runs a festival.
    bool m_festival = false;

private:
    static bool hasField(const std::string& body, const std::string& name) { return !fieldValue(body, name).empty(); }
    // The raw value of the first field named name ("" when none or empty).
    static std::string fieldValue(const std::string& body, const std::string& name) {
        std::size_t start = 0;
        while (start <= body.size()) {
            const std::size_t end = std::min(body.find('&', start), body.size());
            const std::string pair = body.substr(start, end - start);
            if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
            start = end + 1;
        }
        return "";
    }
    std::string withToken(const std::string& body) const {
        std::string token = m_lastToken;
        const std::string id = fieldValue(body, "userID");
        if (!id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }) &&
            id.size() < 19) {
            if (const std::string own = tokenOf(std::stoll(id)); !own.empty()) token = own;
        }
        if (token.empty()) return body;
        return body + (body.empty() ? "" : "&") + "token=" + token;
    }
    void remember(const Reply& reply) const {
        const auto& result = reply.result();
        if (!result.HasMember("token") || !result["token"].IsString() || !result.HasMember("userData") ||
            !result["userData"].IsObject() || !result["userData"].HasMember("userID") ||
            !result["userData"]["userID"].IsInt64()) {
            return;
        }
        m_lastToken = result["token"].GetString();
        m_tokens[result["userData"]["userID"].GetInt64()] = m_lastToken;
    }

    mutable std::map<std::int64_t, std::string> m_tokens;
    mutable std::string m_lastToken;
    std::filesystem::path m_dir;
    std::atomic<std::int64_t> m_now{kStartTime};
    std::unique_ptr<DevServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace devserver::test
