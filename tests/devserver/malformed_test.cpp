// Every endpoint the server registers, fed malformed bodies, answers status 0 with a message and
// changes nothing. The paths come from the server itself, so endpoints added later are covered.
#include <sqlite3.h>

#include <tuple>

#include "devserver/Router.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// True when the body is JSON in well-formed UTF-8.
bool isUtf8Json(const std::string& body) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(body.c_str(), body.size());
    return !document.HasParseError();
}

class MalformedTest : public ServerFixture {
protected:
    // Every row of every table, as text.
    std::string contents() const {
        // Opens its own read-only connection beside the server's, so that taking a snapshot cannot
        // alter what it compares.
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "?";
        std::vector<std::string> tables;
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        sqlite3_finalize(query);
        for (const std::string& table : tables) {
            out += "[" + table + "]";
            // Sorting the tables by name and the rows by their first column gives two snapshots a
            // like order, so they can be compared as plain strings.
            sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(), -1, &query, nullptr);
            while (sqlite3_step(query) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(query); ++i) {
                    // The text is fetched before its byte count, because the fetch may convert the
                    // value and change its length. Passing the count keeps a value whole when it
                    // has a NUL inside.
                    const auto* text = sqlite3_column_text(query, i);
                    out += text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(query, i)) : "null";
                    out += '|';
                }
                out += '\n';
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return out;
    }
};

TEST_F(MalformedTest, TextsThatAreNotUtf8AreRefusedAndNeverEchoed) {
    // Overlong, stray continuation, lone surrogate and cut sequences, in the name and the password.
    const std::vector<std::string> bad = {"%C0%AFabcdef", "abc%80defg", "abc%ED%A0%80de", "abcdef%E4%BD"};
    for (const std::string& text : bad) {
        const Reply reg = postExactly("user/register.lua", "username=abcdef12&password=" + text + "&mail=");
        EXPECT_EQ(reg.status(), 0) << text << ": " << reg.body;
        EXPECT_TRUE(isUtf8Json(reg.body)) << text;
        const Reply name = postExactly("user/register.lua", "username=" + text + "&password=secret1&mail=");
        EXPECT_EQ(name.status(), 0) << text;
        EXPECT_TRUE(isUtf8Json(name.body)) << text;
        const Reply login = postExactly("user/user_login.lua", "username=abcdef12&password=" + text + "&uuid=3");
        EXPECT_NE(login.status(), 1) << text;
        EXPECT_TRUE(isUtf8Json(login.body)) << text << ": " << login.body;
    }
    // A refused login names no password.
    registerAndLogin("echoless1", "secret1", 4);
    const Reply wrong = postExactly("user/user_login.lua", "username=echoless1&password=guess12&uuid=4");
    EXPECT_EQ(wrong.status(), 0);
    EXPECT_EQ(wrong.body.find("guess12"), std::string::npos) << wrong.body;
}

TEST_F(MalformedTest, EveryEndpointRefusesMalformedBodiesAndChangesNothing) {
    const std::int64_t me = registerAndLogin("malformed", "secret1", 21);
    const std::int64_t other = registerAndLogin("another1", "secret2", 22);
    const std::string id = std::to_string(me);
    const std::string withToken = "&token=" + tokenOf(me);
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "%5B";
    // What a body breaks: the form itself (every path refuses it), the account and install
    // fields (every path that reads fields), or the token (every path that needs one).
    enum class Breaks { form, fields, token };
    const std::string both = "userID=" + deep + "&uuid=" + deep;
    const std::vector<std::tuple<std::string, std::string, Breaks>> bodies = {
        {"a bad escape", "userID=" + id + "&uuid=%ZZ" + withToken, Breaks::form},
        {"a cut escape", "userID=" + id + "&uuid=21%4" + withToken, Breaks::form},
        {"a repeated name", "userID=" + id + "&userID=" + id + "&uuid=21&uuid=21" + withToken, Breaks::form},
        {"an empty name", "userID=" + id + "&=5&uuid=21" + withToken, Breaks::form},
        {"an overlong value", "userID=" + id + std::string(300 * 1024, '1') + "&uuid=21" + withToken, Breaks::form},
        {"an overlong body", "userID=" + id + "&uuid=21&pad=" + std::string(300 * 1024, 'a') + withToken, Breaks::form},
        {"a NUL", "userID=" + id + "%00&uuid=21%00" + withToken, Breaks::fields},
        {"a NUL in a name", "user%00ID=" + id + "&uu%00id=21" + withToken, Breaks::fields},
        {"non-numbers", "userID=abc&uuid=x1&username=a&password=b" + withToken, Breaks::fields},
        {"a number with a fraction", "userID=" + id + ".0&uuid=21.5" + withToken, Breaks::fields},
        {"numbers out of range", "userID=99999999999999999999&uuid=-1" + withToken, Breaks::fields},
        {"deep JSON", both + "&data=" + deep + "&username=" + deep + withToken, Breaks::fields},
        {"another account", "userID=" + std::to_string(other) + "&uuid=22" + withToken, Breaks::token},
        {"a token with a NUL", "userID=" + id + "&uuid=21&token=" + tokenOf(me) + "%00", Breaks::token},
        {"a repeated name that is not UTF-8", "userID=" + id + "&%FF%C0=1&%FF%C0=2&uuid=21" + withToken, Breaks::form},
    };
    const std::vector<std::string> paths = this->paths();
    ASSERT_GE(paths.size(), 14u);
    for (const std::string& path : paths) {
        for (const auto& [what, body, breaks] : bodies) {
            const std::string before = contents();
            const Reply reply = postExactly(path, body);
            ASSERT_NE(reply.httpStatus, 0) << path << ", " << what << ": no answer";
            EXPECT_TRUE(isUtf8Json(reply.body)) << path << ", " << what;
            EXPECT_LT(reply.httpStatus, 500) << path << ", " << what << ": " << reply.body;
            const bool readsFields = path != "time_60.lua";
            const bool refused =
                breaks == Breaks::form || (breaks == Breaks::fields && readsFields) || !Router::isOpen(path);
            if (!refused) continue;
            EXPECT_EQ(reply.status(), 0) << path << ", " << what << ": " << reply.body.substr(0, 200);
            EXPECT_FALSE(reply.status() == 0 && reply.message().empty()) << path << ", " << what;
            EXPECT_EQ(contents(), before) << path << ", " << what << ": changed something";
        }
    }
    // The upload itself with a deep JSON value.
    const std::string before = contents();
    EXPECT_EQ(postExactly("user/updatedata.lua", "userID=" + id + "&uuid=21&data=" + deep + withToken).status(), 0);
    EXPECT_EQ(contents(), before);
}

}  // namespace
}  // namespace devserver::test
