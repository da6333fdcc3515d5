// "user/zhanqian.lua": the friends who hold stars on a level, with their avatars.
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Builds players whose stars and avatar are known, so that each test only has to befriend them and
// ask about a level.
class ZhanqianTest : public ServerFixture {
protected:
    // Registers a player, uploads its stars on level 16 and its avatar; returns its id.
    std::int64_t player(const std::string& name, int stars, int avatar) {
        const std::int64_t id = registerAndLogin(name, "secret12", 5);
        // The JSON is closed piece by piece, so stars 1 and avatar 7 give
        // {"guanka_xing":{"16":1},"gamedata":{"touxiang":7}}. An avatar of 0 leaves gamedata out,
        // which makes a player who never uploaded one.
        std::string data = R"({"guanka_xing":{"16":)" + std::to_string(stars) + "}";
        if (avatar > 0) data += R"(,"gamedata":{"touxiang":)" + std::to_string(avatar) + "}";
        data += "}";
        const Reply up = post("user/updatedata.lua", form({{"userID", std::to_string(id)}, {"uuid", "5"}, {"data", data}}));
        EXPECT_EQ(up.status(), 1) << up.body;
        return id;
    }
    // The level is a string so that malformed values can be sent as well.
    Reply ask(std::int64_t id, const std::string& level) const {
        return post("user/zhanqian.lua", form({{"userID", std::to_string(id)}, {"dangqianguan_id", level}}));
    }
};

TEST_F(ZhanqianTest, ListsFriendsWithStarsAndTheirAvatars) {
    const std::int64_t me = player("player00", 3, 2);
    const std::int64_t a = player("alice01", 1, 7);
    const std::int64_t b = player("bobby01", 0, 4);
    const std::int64_t c = player("carol01", 2, 0);
    player("dave001", 3, 5);  // stars, but not a friend
    // Bob is a friend without stars and Dave has stars without being a friend, so only Alice and
    // Carol may be listed.
    for (const std::int64_t f : {a, b, c}) befriend(me, f);
    const Reply r = ask(me, "16");
    ASSERT_EQ(r.status(), 1) << r.body;
    const auto& list = r.result()["wanjia_list"];
    ASSERT_TRUE(list.IsArray());
    // Stops the test before the entries are read by index.
    ASSERT_EQ(list.Size(), 2u) << r.body;
    EXPECT_EQ(r.result()["wanjia_list_count"].GetInt(), 2);
    EXPECT_EQ(list[0]["userID"].GetInt64(), a);
    EXPECT_EQ(list[0]["touxiang"].GetInt(), 7);
    EXPECT_EQ(list[1]["userID"].GetInt64(), c);
    // Carol uploaded no avatar and is answered with 1.
    EXPECT_EQ(list[1]["touxiang"].GetInt(), 1);
}

TEST_F(ZhanqianTest, APlayerWithoutFriendsHearsOfNobody) {
    const std::int64_t me = player("player00", 3, 2);
    const std::int64_t a = player("alice01", 3, 7);
    const Reply alone = ask(me, "16");
    ASSERT_EQ(alone.status(), 1) << alone.body;
    EXPECT_EQ(alone.result()["wanjia_list"].Size(), 0u) << "strangers with stars are not listed";
    EXPECT_EQ(alone.result()["wanjia_list_count"].GetInt(), 0);
    befriend(a, me);  // a friendship holds both ways, whoever asked
    const Reply r = ask(me, "16");
    ASSERT_EQ(r.result()["wanjia_list"].Size(), 1u) << r.body;
    EXPECT_EQ(r.result()["wanjia_list"][0]["userID"].GetInt64(), a);
}

TEST_F(ZhanqianTest, AtMostSixFriendsAnswer) {
    const std::int64_t me = player("player00", 0, 1);
    // Eight friends qualify with one star each, two more than the answer holds. The asking player
    // has no stars, which does not keep it from getting the list.
    for (int i = 0; i < 8; ++i) befriend(me, player("player1" + std::to_string(i), 1, i + 1));
    const Reply r = ask(me, "16");
    EXPECT_EQ(r.result()["wanjia_list"].Size(), 6u);
    EXPECT_EQ(r.result()["wanjia_list_count"].GetInt(), 6);
}

TEST_F(ZhanqianTest, ALevelNobodyClearedAnswersAnEmptyList) {
    const std::int64_t me = player("player00", 3, 1);
    // The player's stars are on level 16. A level without any is a valid question with an empty
    // answer, not a refusal.
    const Reply r = ask(me, "17");
    ASSERT_EQ(r.status(), 1);
    EXPECT_EQ(r.result()["wanjia_list"].Size(), 0u);
    EXPECT_EQ(r.result()["wanjia_list_count"].GetInt(), 0);
}

TEST_F(ZhanqianTest, BadLevelsAndUnknownAccountsAreRefused) {
    const std::int64_t me = player("player00", 3, 1);
    // 0 and 651 are numbers but no accepted levels. "16 OR 1=1" begins with a valid level, so the
    // whole text has to be a number.
    for (const char* level : {"0", "651", "x", "16 OR 1=1", ""}) EXPECT_EQ(ask(me, level).status(), 0) << level;
    // The level is valid here, so the refusal comes from the account.
    EXPECT_EQ(ask(me + 100, "16").status(), 0);
}

}  // namespace
}  // namespace devserver::test
