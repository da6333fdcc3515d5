/*
 * Logs the same channel user in through eight login paths and checks that each path keeps its own
 * account, then sends incomplete or malformed logins that must be refused. The table of
 * channelCases() supplies a path with a ready form body, and the first test posts each body twice:
 * the first answer must create an account, the second must find it again. The token of the second
 * answer is then used for a data request, so the order of login before data matters.
 */
#include <set>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using ChannelLoginTest = ServerFixture;

struct ChannelCase {
    const char* path;
    std::string body;  // a login of the channel user "u1&=+% "
};

std::vector<ChannelCase> channelCases() {
    // Encoded by hand because the bodies are joined as plain text: a raw & or = would split the
    // field, and a raw + would be read as a space in a form.
    const std::string user = "u1%26%3D%2B%25%20";
    // The field that carries the user differs by path (username, sid, uin or code), while uuid=5
    // stays the same throughout.
    return {
        {"anysdk/login_uc.lua", "username=" + user + "&password=246810&uuid=5"},
        {"anysdk/login_kupai.lua", "sid=" + user + "&uuid=5"},
        {"anysdk/login_huawei2.lua", "username=" + user + "&uuid=5&time=20250310"},
        {"anysdk/login_oppo.lua", "sid=" + user + "&uuid=5&token=t"},
        {"anysdk/login_16wifi.lua", "sid=" + user + "&uuid=5"},
        {"anysdk/login_yijie.lua", "app=1&sdk=2&uin=" + user + "&sess=3&uuid=5"},
        {"anysdk/login_xianzai.lua", "code=" + user + "&token=t&uuid=5"},
        {"anysdk/login_vivo.lua", "sid=" + user + "&token=t&uuid=5"},
    };
}

// Each channel login answers as the account login does, without a token, and keeps one account
// per channel user: the same user again is the same account, another channel another.
TEST_F(ChannelLoginTest, EachChannelLogsItsUserIntoItsOwnAccount) {
    // Lives across the loop: the cases share one user name and one uuid, so an insert that finds
    // its id present means two channels were given the same account.
    std::set<std::int64_t> accounts;
    for (const ChannelCase& c : channelCases()) {
        SCOPED_TRACE(c.path);
        const Reply first = postExactly(c.path, c.body);
        ASSERT_EQ(first.status(), 1) << first.body;
        const auto& user = first.result()["userData"];
        // The types are asserted before the Get calls, since rapidjson asserts on a value of
        // another type.
        ASSERT_TRUE(user["userID"].IsInt());
        ASSERT_TRUE(user["username"].IsString());
        EXPECT_TRUE(first.result()["newdata"].IsTrue());
        ASSERT_TRUE(first.result()["token"].IsString());
        const std::int64_t id = user["userID"].GetInt();
        EXPECT_TRUE(accounts.insert(id).second);
        // The identical body must now lead to the id of the first answer rather than to a new
        // account.
        const Reply again = postExactly(c.path, c.body);
        ASSERT_EQ(again.status(), 1) << again.body;
        EXPECT_EQ(again.result()["userData"]["userID"].GetInt(), id);
        // The login's token opens the account's other requests.
        const std::string token = again.result()["token"].GetString();
        const Reply data = postExactly("user/newdata.lua", form({{"userID", std::to_string(id)}, {"token", token}}));
        EXPECT_EQ(data.status(), 1) << data.body;
    }
}

TEST_F(ChannelLoginTest, ALoginWithoutItsChannelFieldsIsRefused) {
    // Each body spoils one thing: the user is missing or empty, the uuid is missing or negative,
    // the token is missing or empty, the password is missing, or the user is 200 characters long.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"anysdk/login_kupai.lua", "uuid=5"},
        {"anysdk/login_kupai.lua", "sid=&uuid=5"},
        {"anysdk/login_kupai.lua", "sid=a"},
        {"anysdk/login_oppo.lua", "sid=a&uuid=5"},
        {"anysdk/login_vivo.lua", "sid=a&token=&uuid=5"},
        {"anysdk/login_yijie.lua", "app=1&uuid=5"},
        {"anysdk/login_uc.lua", "username=a&uuid=5"},
        {"anysdk/login_huawei2.lua", "username=a&uuid=-1&time=1"},
        {"anysdk/login_kupai.lua", "sid=" + std::string(200, 'a') + "&uuid=5"},
    };
    for (const auto& [path, body] : cases) {
        const Reply reply = postExactly(path, body);
        EXPECT_EQ(reply.status(), 0) << path << " " << body << ": " << reply.body;
        EXPECT_FALSE(reply.message().empty());
    }
}

}  // namespace
}  // namespace devserver::test
