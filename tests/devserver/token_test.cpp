// The login token: every request on a path that needs one must carry the token of the latest
// login of the account it acts for, or it is refused and changes nothing.
#include <sqlite3.h>

#include <cctype>

#include "devserver/Router.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Registers two accounts, so that each check on one has the other at hand as the account that must
// stay untouched. Where the token itself is under test the requests go through postExactly,
// because the same form sent through post is accepted though no token is written here.
class TokenTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_alice = registerAndLogin("alice01", "secret1", 11);
        m_bob = registerAndLogin("bobby01", "secret2", 12);
    }

    std::string user(std::int64_t id) const { return "userID=" + std::to_string(id); }
    std::int64_t vipOf(std::int64_t id) const {
        return post("user/data.lua", user(id)).result()["netdata"]["vipjinyan"].GetInt64();
    }
    // An empty token leaves the whole field out of the form instead of sending it empty, so the
    // case "" tests a missing token. The token is put in unescaped, which is how "%01" in front of
    // a token arrives as a control character.
    Reply vipReport(std::int64_t id, const std::string& token, int value) const {
        return postExactly("user/tongbunetdata.lua", user(id) + "&key=vipjinyan&value=" + std::to_string(value) +
                                                         (token.empty() ? "" : "&token=" + token));
    }

    std::int64_t m_alice = 0;
    std::int64_t m_bob = 0;
};

TEST_F(TokenTest, ARequestWithoutTheAccountsOwnTokenIsRefusedAndChangesNothing) {
    const struct {
        const char* what;
        std::string token;
    } cases[] = {
        {"no token", ""},
        {"an unknown token", std::string(32, 'a')},
        {"another account's token", tokenOf(m_alice)},
        {"an overlong token", std::string(65, 'b')},
        {"a token with a control character", "%01" + tokenOf(m_bob)},
    };
    // A refusal still answers HTTP 200. Only status 0 and a non-empty message tell it from a
    // success, so all three are checked.
    for (const auto& c : cases) {
        const Reply reply = vipReport(m_bob, c.token, 500);
        EXPECT_EQ(reply.httpStatus, 200) << c.what;
        EXPECT_EQ(reply.status(), 0) << c.what << ": " << reply.body;
        EXPECT_FALSE(reply.message().empty()) << c.what;
    }
    // Bob's value is still 0 after five reports of 500, and the same report with his own token
    // then sets it. That shows the token, not the form, caused the refusals. Alice stays at 0, so
    // the case that carried her token did not write to her account either.
    EXPECT_EQ(vipOf(m_bob), 0);
    EXPECT_EQ(vipReport(m_bob, tokenOf(m_bob), 500).status(), 1);
    EXPECT_EQ(vipOf(m_bob), 500);
    EXPECT_EQ(vipOf(m_alice), 0);
}

TEST_F(TokenTest, EveryPathButTheLoginsNeedsAToken) {
    for (const char* path : {"user/data.lua", "user/newdata.lua", "user/qitiandenglu.lua", "caipu/meiripay2.lua",
                             "user/contract_list_touxiang.lua", "user/duihuanma.lua", "user/gengxinjiangli.lua",
                             "caipu/shoucishuangbei.lua"}) {
        const Reply reply = postExactly(path, user(m_alice));
        EXPECT_EQ(reply.status(), 0) << path << ": " << reply.body;
    }
    // The open paths are asked without a token. time_60.lua is judged by its HTTP status and its
    // array result, the other by status 1.
    EXPECT_EQ(postExactly("time_60.lua", "").httpStatus, 200);
    EXPECT_TRUE(postExactly("time_60.lua", "").json["result"].IsArray());
    EXPECT_EQ(postExactly("user/youkedenglu.lua", "uuid=77").status(), 1);
}

TEST_F(TokenTest, ANewLoginReplacesTheTokenAndATokenOutlivesARestart) {
    // Copied before the second login, because tokenOf answers with the newest token once that
    // login is done.
    const std::string first = tokenOf(m_alice);
    restart();
    EXPECT_EQ(vipReport(m_alice, first, 10).status(), 1) << "the token outlives a restart of the server";
    const Reply again = post("user/user_login.lua", form({{"username", "alice01"}, {"password", "secret1"}, {"uuid", "11"}}));
    ASSERT_EQ(again.status(), 1);
    // Were both tokens equal, the refusal expected for the first one below could not be told from
    // a fault in the second.
    ASSERT_NE(tokenOf(m_alice), first);
    EXPECT_EQ(vipReport(m_alice, first, 20).status(), 0) << "the earlier token stops working";
    EXPECT_EQ(vipReport(m_alice, tokenOf(m_alice), 30).status(), 1);
    // 30 is the last accepted value; the refused 20 in between left no trace.
    EXPECT_EQ(vipOf(m_alice), 30);
    EXPECT_EQ(vipReport(m_bob, tokenOf(m_bob), 40).status(), 1) << "another account's login leaves bob's token";
}

TEST_F(TokenTest, TheTokensDigestIsStoredNeverTheToken) {
    const std::string token = tokenOf(m_alice);
    // The server is stopped before the test opens its database file directly, and start() at the
    // end brings it up again.
    shutdown();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    std::string contents;
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hex(token_digest) FROM sessions", -1, &query, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        contents += reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        ++rows;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    // One row for each account logged in by SetUp. The count also keeps the search below from
    // passing merely because nothing was read.
    EXPECT_EQ(rows, 2);
    std::string upper = token;
    // SQLite's hex() writes A to F in upper case, so the token must be upper-cased before it is
    // searched for. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(contents.find(upper), std::string::npos);
    start();
}

// The whole path has to match: text after ".lua" closes it, and so does an empty name or a slash
// between "anysdk/login_" and ".lua".
TEST(RouterPaths, OpenPathsAreTheLoginsTheRegistrationTheTimeAndTheAnnouncement) {
    const struct {
        const char* path;
        bool open;
    } cases[] = {
        {"user/user_login.lua", true},    {"user/youkedenglu.lua", true},   {"user/register.lua", true},
        {"time_60.lua", true},            {"anysdk/login_uc.lua", true},    {"anysdk/login_oppo.lua", true},
        {"anysdk/login_.lua", false},     {"anysdk/login_a/b.lua", false},  {"anysdk/login_uc.lua2", false},
        {"user/data.lua", false},         {"user/user_login.lua/x", false}, {"time_60.luax", false},
        {"user/gonggao.lua", true},       {"user/gonggao.lua2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Router::isOpen(c.path), c.open) << c.path;
}

}  // namespace
}  // namespace devserver::test
