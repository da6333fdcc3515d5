// The friends screen's requests: a request made by one account reaches the other's mail, the
// list pages with the player among the friends, search, nearby players and deletion.
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Helpers for tests that act as several accounts in turn: each request names its sender, so one
// test can play both sides of a friendship.
class FriendsTest : public ServerFixture {
protected:
    std::string id(std::int64_t n) const { return std::to_string(n); }
    // fields is taken by value, so putting userID in front changes only this call's copy and not
    // the caller's list.
    Reply ask(std::int64_t who, const std::string& path, std::vector<std::pair<std::string, std::string>> fields = {}) const {
        fields.insert(fields.begin(), {"userID", id(who)});
        return post(path, form(fields));
    }
    // Uploads a player's name and stars from the install it logged in from.
    void upload(std::int64_t who, int uuid, const std::string& name, int stars) const {
        // The name is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes. The level is fixed at 12, which is the value later tests look for.
        const std::string data = R"({"gamedata":{"name":")" + name + R"(","allstars":)" + std::to_string(stars) + R"(,"level":12}})";
        EXPECT_EQ(post("user/updatedata.lua", form({{"userID", id(who)}, {"uuid", std::to_string(uuid)}, {"data", data}})).status(), 1);
    }
};

// Follows one request through its whole life: a asks, b finds it in the mail and accepts, and both
// then list each other. Asking again is refused in both states, while the request is pending and
// once the two are friends.
TEST_F(FriendsTest, ARequestReachesTheOtherAccountAndAcceptingMakesFriendsBothWays) {
    const std::int64_t a = registerAndLogin("alice01", "secret12", 1);
    const std::int64_t b = registerAndLogin("bobby01", "secret12", 2);
    upload(a, 1, "阿丽", 9);
    ASSERT_EQ(ask(a, "user/contact_new.lua", {{"new_contact_userID", id(b)}}).status(), 1);
    EXPECT_EQ(ask(a, "user/contact_new.lua", {{"new_contact_userID", id(b)}}).status(), 0) << "already asked";
    const Reply mail = ask(b, "user/email_xin.lua", {{"shuju_type", "jiahaoyou"}});
    ASSERT_EQ(mail.result()["email_jiahaoyou_count"].GetInt(), 1) << mail.body;
    EXPECT_EQ(mail.result()["email_jiahaoyou"][0]["userID"].GetInt64(), a);
    EXPECT_STREQ(mail.result()["email_jiahaoyou"][0]["name"].GetString(), "阿丽");
    // index is the position in the pending list, not an account number. The field name is spelled
    // "eamil_type" on the wire and has to stay so.
    const Reply accepted = ask(b, "user/email_caozuo.lua", {{"eamil_type", "email_jiahaoyou"}, {"caozuo", "tongyi"}, {"index", "0"}});
    EXPECT_EQ(accepted.result()["email_jiahaoyou"].GetInt(), 2);
    EXPECT_EQ(ask(b, "user/email_xin.lua", {{"shuju_type", "jiahaoyou"}}).result()["email_jiahaoyou_count"].GetInt(), 0);
    for (const auto& [who, other] : {std::pair{a, b}, std::pair{b, a}}) {
        const Reply list = ask(who, "user/haoyou_list.lua", {{"haoyou_list_num", "1"}});
        // The list includes the player, so one friend makes a total of 2. The order of the two
        // rows is not fixed here, which is why the check below accepts the friend in either.
        ASSERT_EQ(list.result()["haoyou_list_zongshulinag"].GetInt(), 2) << list.body;
        const auto& rows = list.result()["haoyou_list"];
        EXPECT_TRUE(rows[0]["userID"].GetInt64() == other || rows[1]["userID"].GetInt64() == other);
    }
    const Reply map = ask(b, "user/contract_list_touxiang.lua");
    // Unlike haoyou_list, this list leaves out the player: the same single friend gives a count of
    // 1.
    ASSERT_EQ(map.result()["haoyou_list_count"].GetInt(), 1);
    EXPECT_EQ(map.result()["haoyou_list"][0]["level"].GetInt(), 12);
    EXPECT_EQ(ask(a, "user/contact_new.lua", {{"new_contact_userID", id(b)}}).status(), 0) << "already friends";
}

TEST_F(FriendsTest, RequestsToOneselfOrNobodyAreRefused) {
    const std::int64_t a = registerAndLogin("alice01", "secret12", 1);
    // The four targets are the sender, a number no account was given, zero, and text that is no
    // number.
    for (const std::string& target : std::vector<std::string>{id(a), id(a + 50), "0", "x"}) {
        EXPECT_EQ(ask(a, "user/contact_new.lua", {{"new_contact_userID", target}}).status(), 0) << target;
    }
}

// Eleven friends and the player make 12 rows: 10 on page 1 with zuida_bool 0, and 2 on page 2 with
// zuida_bool 1. haoyou_list_count is the number of rows on the page, while
// haoyou_list_zongshulinag is the total over all pages. Pages count from 1, so page 0 is refused.
TEST_F(FriendsTest, TheListPagesTenAtATimeAndMarksTheLastPage) {
    const std::int64_t me = registerAndLogin("player00", "secret12", 1);
    for (int i = 0; i < 11; ++i) befriend(registerAndLogin("friend" + std::to_string(10 + i), "secret12", 10 + i), me);
    const Reply first = ask(me, "user/haoyou_list.lua", {{"haoyou_list_num", "1"}});
    EXPECT_EQ(first.result()["haoyou_list_count"].GetInt(), 10);
    EXPECT_EQ(first.result()["zuida_bool"].GetInt(), 0);
    EXPECT_EQ(first.result()["haoyou_list_zongshulinag"].GetInt(), 12);
    EXPECT_EQ(first.result()["cell_num"].GetInt(), 10);
    const Reply second = ask(me, "user/haoyou_list.lua", {{"haoyou_list_num", "2"}});
    EXPECT_EQ(second.result()["haoyou_list_count"].GetInt(), 2);
    EXPECT_EQ(second.result()["zuida_bool"].GetInt(), 1);
    EXPECT_EQ(ask(me, "user/haoyou_list.lua", {{"haoyou_list_num", "0"}}).status(), 0);
}

// The chosen ids come as one string with a comma after each. The player's own id may be among them
// and is passed over: of the player, a and b, only a goes, which leaves 2.
TEST_F(FriendsTest, DeletionEndsBothSidesAndAnswersTheFirstPage) {
    const std::int64_t me = registerAndLogin("player00", "secret12", 1);
    const std::int64_t a = registerAndLogin("alice01", "secret12", 2);
    const std::int64_t b = registerAndLogin("bobby01", "secret12", 3);
    befriend(a, me);
    befriend(b, me);
    const Reply r = ask(me, "user/haoyou_shanchu.lua", {{"str", id(a) + "," + id(me) + ","}});
    ASSERT_EQ(r.status(), 1) << r.body;
    EXPECT_EQ(r.result()["haoyou_list_zongshulinag"].GetInt(), 2) << "the player and b";
    // Seen from the other side, a is left with only the own row.
    EXPECT_EQ(ask(a, "user/haoyou_list.lua", {{"haoyou_list_num", "1"}}).result()["haoyou_list_zongshulinag"].GetInt(), 1);
    EXPECT_EQ(ask(me, "user/haoyou_shanchu.lua", {{"str", ""}}).status(), 1) << "nothing chosen";
    // One entry that is not a plain account number refuses the whole request: text with other
    // characters, a letter, and a number of eleven digits.
    for (const char* bad : {"1 OR 1=1,", "x,", "99999999999,"}) {
        EXPECT_EQ(ask(me, "user/haoyou_shanchu.lua", {{"str", bad}}).status(), 0) << bad;
    }
}

TEST_F(FriendsTest, SearchAndNearbyOfferOtherPlayers) {
    const std::int64_t me = registerAndLogin("player00", "secret12", 1);
    const std::int64_t a = registerAndLogin("alice01", "secret12", 2);
    upload(a, 2, "阿丽", 3);
    const Reply found = ask(me, "user/chazhaohaoyou.lua", {{"haoyou_id", id(a)}});
    ASSERT_EQ(found.status(), 1) << found.body;
    EXPECT_STREQ(found.result()["userData"]["name"].GetString(), "阿丽");
    EXPECT_EQ(found.result()["userData"]["level"].GetInt(), 12);
    // A search for oneself fails just like one for an unknown number, an empty field or text that
    // is not a number.
    for (const std::string& typed : std::vector<std::string>{id(me), id(a + 9), "", "abc", "1;2"}) {
        EXPECT_EQ(ask(me, "user/chazhaohaoyou.lua", {{"haoyou_id", typed}}).status(), 0) << typed;
    }
    // With a and these eight there are nine other players, more than the seven the answer offers,
    // so the count below shows the limit and not the number of accounts.
    for (int i = 0; i < 8; ++i) registerAndLogin("other" + std::to_string(10 + i), "secret12", 10 + i);
    const Reply nearby = ask(me, "user/fujinhaoyou.lua");
    EXPECT_EQ(nearby.result()["count"].GetInt(), 7);
    for (const auto& p : nearby.result()["nearby_list"].GetArray()) EXPECT_NE(p["userID"].GetInt64(), me);
}

}  // namespace
}  // namespace devserver::test
