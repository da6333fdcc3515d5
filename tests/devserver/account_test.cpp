/*
 * Checks the account requests of the development server over real HTTP: registration, login by
 * name, guest login and what reaches the database. Each test starts with an empty database, so
 * names need to be unique only within one test. In these replies status 1 means success, 0 a
 * refusal and 2 a login name that does not exist. Most requests go to paths that need no token;
 * where one does, post() adds the token it remembered from the login.
 */
#include <sqlite3.h>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using AccountTest = ServerFixture;

// Follows a new player from registration through login to the first data request, each step using
// what the one before returned.
TEST_F(AccountTest, RegisterThenLoginThenLoadData) {
    // The password has characters that must be encoded: it travels as pa%24%24%201, and the reply
    // has to give back the original text.
    const Reply reg =
        post("user/register.lua", form({{"username", "chef01"}, {"password", "pa$$ 1"}, {"mail", "a@b.c"}}));
    ASSERT_EQ(reg.status(), 1) << reg.body;
    EXPECT_STREQ(reg.result()["userData"]["username"].GetString(), "chef01");
    EXPECT_STREQ(reg.result()["userData"]["password"].GetString(), "pa$$ 1");

    const Reply login =
        post("user/user_login.lua", form({{"username", "chef01"}, {"password", "pa$$ 1"}, {"uuid", "4242"}}));
    ASSERT_EQ(login.status(), 1) << login.body;
    const auto& user = login.result()["userData"];
    // An assertion, because GetInt below requires an integer and the rest of the test depends on
    // the id.
    ASSERT_TRUE(user["userID"].IsInt());
    EXPECT_STREQ(user["username"].GetString(), "chef01");
    EXPECT_STREQ(user["password"].GetString(), "pa$$ 1");
    // The clock stands still unless a test moves it, so the times can be compared exactly.
    EXPECT_EQ(user["time"].GetInt64(), now());
    EXPECT_TRUE(login.result()["newdata"].IsTrue());
    ASSERT_TRUE(login.result()["token"].IsString());
    EXPECT_EQ(login.result()["token"].GetStringLength(), 32u);

    // The body carries no token; post() finds the one belonging to this userID and appends it.
    const Reply data = post("user/newdata.lua", form({{"userID", std::to_string(user["userID"].GetInt())}}));
    ASSERT_EQ(data.status(), 1) << data.body;
    const auto& net = data.result()["netdata"];
    EXPECT_EQ(net["zhucetime"].GetInt64(), now());
    EXPECT_TRUE(net["isemail"].IsFalse());
    EXPECT_EQ(net["qitiandenglucishu"].GetInt(), 0);
    EXPECT_FALSE(data.result().HasMember("gamedata"));  // nothing uploaded yet: the game keeps its own values
}

TEST_F(AccountTest, RegistrationChecksNameAndPassword) {
    // Names and passwords are accepted at 6 and 12 characters and refused at 5 and 13. The
    // accented name is 6 characters in 7 bytes, so its length passes either way and the letter
    // itself must be the cause. Likewise "12\n456" has 6 characters and fails for its line break.
    // Each row breaks one rule at most and uses a new name, so a refusal cannot come from a name
    // already taken.
    const struct {
        const char* username;
        const char* password;
        bool accepted;
    } cases[] = {
        {"abcdef", "123456", true},          {"abcdefghijkl", "123456789012", true},
        {"abcde", "123456", false},          {"abcdefghijklm", "123456", false},
        {"abc_def", "123456", false},        {"abc def", "123456", false},
        {"caf\xC3\xA9xx", "123456", false},  {"abcdeg", "12345", false},
        {"abcdeh", "1234567890123", false},  {"abcdei", "12\n456", false},
    };
    for (const auto& c : cases) {
        const Reply reply =
            post("user/register.lua", form({{"username", c.username}, {"password", c.password}, {"mail", ""}}));
        EXPECT_EQ(reply.status(), c.accepted ? 1 : 0) << c.username << " / " << c.password << ": " << reply.body;
        if (!c.accepted) {
            // A refusal must also carry a text that can be shown to the player.
            EXPECT_FALSE(reply.message().empty());
        }
    }
    // Name and password are valid here, so the absent mail field is the cause. The rows above send
    // it empty, which is accepted.
    const Reply noMail = post("user/register.lua", form({{"username", "abcdez"}, {"password", "123456"}}));
    EXPECT_EQ(noMail.status(), 0);
}

TEST_F(AccountTest, ATakenNameIsRefused) {
    registerAndLogin("taken1", "secret1", 1);
    const Reply again = post("user/register.lua", form({{"username", "taken1"}, {"password", "other1"}, {"mail", ""}}));
    EXPECT_EQ(again.status(), 0);
    // Logging in with the first password shows that the refused registration did not overwrite the
    // account.
    const Reply login = post("user/user_login.lua", form({{"username", "taken1"}, {"password", "secret1"}, {"uuid", "1"}}));
    EXPECT_EQ(login.status(), 1) << "the first owner keeps the account";
}

TEST_F(AccountTest, LoginRefusals) {
    registerAndLogin("known1", "secret1", 1);
    // The name is looked up before the password matters: "x" is too short to register, yet the
    // answer is 2 and not 0.
    const Reply unknown = post("user/user_login.lua", form({{"username", "nobody"}, {"password", "x"}, {"uuid", "1"}}));
    EXPECT_EQ(unknown.status(), 2) << "status 2 makes the game fall back to a guest login";
    // A known name with a wrong password must give 0, since 2 would send the game to a guest
    // login.
    const Reply wrong = post("user/user_login.lua", form({{"username", "known1"}, {"password", "secret2"}, {"uuid", "1"}}));
    EXPECT_EQ(wrong.status(), 0);
    EXPECT_FALSE(wrong.message().empty());
    // The credentials are right in this request and the next, which leaves the uuid as the reason
    // for refusal.
    const Reply noUuid = post("user/user_login.lua", form({{"username", "known1"}, {"password", "secret1"}}));
    EXPECT_EQ(noUuid.status(), 0);
    // "12a" begins with digits, so a parser that stops at the first letter would wrongly accept
    // it.
    const Reply badUuid =
        post("user/user_login.lua", form({{"username", "known1"}, {"password", "secret1"}, {"uuid", "12a"}}));
    EXPECT_EQ(badUuid.status(), 0);
}

TEST_F(AccountTest, GuestLoginMakesOneAccountPerInstallNumber) {
    // The uuid is the whole request: a guest sends no name or password and receives both in the
    // answer.
    const Reply first = post("user/youkedenglu.lua", "uuid=777");
    ASSERT_EQ(first.status(), 1) << first.body;
    const auto id = first.result()["userData"]["userID"].GetInt64();
    const std::string name = first.result()["userData"]["username"].GetString();
    EXPECT_TRUE(first.result()["newdata"].IsTrue());

    const Reply second = post("user/youkedenglu.lua", "uuid=777");
    ASSERT_EQ(second.status(), 1);
    // The same install number must lead back to the same account and not create a second one.
    EXPECT_EQ(second.result()["userData"]["userID"].GetInt64(), id);
    EXPECT_EQ(second.result()["userData"]["username"].GetString(), name);

    const Reply other = post("user/youkedenglu.lua", "uuid=778");
    ASSERT_EQ(other.status(), 1);
    EXPECT_NE(other.result()["userData"]["userID"].GetInt64(), id);

    // The returned name and password log in to the same account, as the game does on its next start.
    const std::string password = second.result()["userData"]["password"].GetString();
    const Reply login = post("user/user_login.lua", form({{"username", name}, {"password", password}, {"uuid", "777"}}));
    ASSERT_EQ(login.status(), 1) << login.body;
    EXPECT_EQ(login.result()["userData"]["userID"].GetInt64(), id);
    // Every guest login of an install hands out the same password, also after a restart of the
    // server, so a device already logged in keeps its account; another install gets another one.
    const std::string old = first.result()["userData"]["password"].GetString();
    EXPECT_EQ(old, password);
    // The new server has the same file but none of the old one's memory, so the password has to
    // come from stored data or be derived again.
    restart();
    const Reply third = post("user/youkedenglu.lua", "uuid=777");
    EXPECT_EQ(third.result()["userData"]["password"].GetString(), password);
    EXPECT_NE(other.result()["userData"]["password"].GetString(), password);
    EXPECT_EQ(post("user/user_login.lua", form({{"username", name}, {"password", old}, {"uuid", "777"}})).status(), 1);

    // Neither a missing number nor a negative one may create a guest account.
    EXPECT_EQ(post("user/youkedenglu.lua", "").status(), 0);
    EXPECT_EQ(post("user/youkedenglu.lua", "uuid=-1").status(), 0);
}

// Opens the database file directly, because the replies return the password in clear and cannot
// show how it is stored.
TEST_F(AccountTest, PasswordsAreNotStoredInClear) {
    registerAndLogin("plain1", "Hunter2x", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT password_hash, password_salt FROM accounts", -1, &query, nullptr),
              SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        ++rows;
        // Built with an explicit length, since a hash is binary and may contain zero bytes that
        // would end a C string early.
        const std::string hash(static_cast<const char*>(sqlite3_column_blob(query, 0)), sqlite3_column_bytes(query, 0));
        EXPECT_EQ(hash.size(), 32u);
        EXPECT_EQ(hash.find("Hunter2x"), std::string::npos);
        EXPECT_EQ(sqlite3_column_bytes(query, 1), 16);
    }
    // The statement is finalized first; sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    // Without this count an empty table would pass, because the checks in the loop would not run
    // at all.
    EXPECT_EQ(rows, 1);
}

TEST_F(AccountTest, SqlLikeTextIsStoredVerbatim) {
    const std::string mail = "x'); DROP TABLE accounts; --";
    // These 8 characters meet the length rule. The & and = would split the form body if they were
    // not sent as %26 and %3D.
    const std::string password = "';--\"%&=";
    const Reply reg = post("user/register.lua", form({{"username", "bobby1"}, {"password", password}, {"mail", mail}}));
    ASSERT_EQ(reg.status(), 1) << reg.body;
    EXPECT_EQ(reg.result()["userData"]["password"].GetString(), password);
    const Reply login = post("user/user_login.lua", form({{"username", "bobby1"}, {"password", password}, {"uuid", "3"}}));
    EXPECT_EQ(login.status(), 1) << login.body;
    // Pasted into a query, this name would turn the condition into one that is true for each row.
    // Status 2 shows that it was compared as plain text and matched nobody.
    const Reply sneaky =
        post("user/user_login.lua", form({{"username", "bobby1' OR '1'='1"}, {"password", "x"}, {"uuid", "3"}}));
    EXPECT_EQ(sneaky.status(), 2);
    EXPECT_EQ(post("user/youkedenglu.lua", "uuid=9").status(), 1) << "the accounts table is still there";
}

TEST_F(AccountTest, AccountsSurviveARestart) {
    const auto id = registerAndLogin("keeper", "secret1", 5);
    restart();
    const Reply login = post("user/user_login.lua", form({{"username", "keeper"}, {"password", "secret1"}, {"uuid", "5"}}));
    ASSERT_EQ(login.status(), 1);
    // The same id shows that the account was read back from the file and not created anew.
    EXPECT_EQ(login.result()["userData"]["userID"].GetInt64(), id);
}

}  // namespace
}  // namespace devserver::test
