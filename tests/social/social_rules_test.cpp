// The mail and friends rules apart from their screens: friend limits, list answers with counts
// that disagree with their arrays, the reordering of settled rows, claim crediting, the reward
// popup's packs and random draws, and the friends' online texts.
#include <gtest/gtest.h>

#include "engine/services/Random.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/Words.h"
#include "game/social/SocialRules.h"
#include "tests/support/GameFixture.h"

namespace {

class SocialRules : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        user().loadData();
    }
    // The result object of an answer body.
    const rapidjson::Value& result(const std::string& body) {
        // The returned reference points into m_doc, which is why the document is a member and not
        // a local. Each call parses into that same document, so finish reading one result before
        // asking for the next.
        const rapidjson::Value* r = json::resultObject(m_doc, body);
        EXPECT_NE(r, nullptr) << body;
        return *r;
    }
    rapidjson::Document m_doc;
};

TEST_F(SocialRules, TheFriendLimitIsThirtyAndTheVipLevelsExtra) {
    const struct {
        int vip;
        int limit;
    } cases[] = {{0, 30}, {1, 35}, {2, 40}, {3, 45}};
    for (const auto& c : cases) {
        user().setVIPLevel(c.vip);
        EXPECT_EQ(socialrules::friendLimit(user()), c.limit) << "VIP " << c.vip;
    }
}

TEST_F(SocialRules, AFriendMayBeAddedOnlyBelowTheLimitBothLoadedAndOnTheServer) {
    const struct {
        int loaded, total;
        bool allowed;
        const char* why;
    } cases[] = {{29, 29, true, "one place left"},
                 {30, 30, false, "full"},
                 {10, 30, false, "the server counts more than the pages loaded"},
                 {30, 10, false, "the loaded list is full"}};
    for (const auto& c : cases) EXPECT_EQ(socialrules::canAddFriend(c.loaded, c.total, 30), c.allowed) << c.why;
}

TEST_F(SocialRules, TheFriendsInTotalLeaveOutThePlayersOwnEntry) {
    // One is taken off the total for the player's own entry unless the whole list is loaded and
    // the player is not in it. While pages are still to come, the player is taken to be on one of
    // them, so 30 gives 29. A total of 0 stays 0 and does not become -1.
    const struct {
        int total;
        bool selfListed, wholeList;
        int friends;
        const char* why;
    } cases[] = {{30, true, false, 29, "the player among the pages loaded"},
                 {30, false, false, 29, "the player on a page not loaded yet"},
                 {30, true, true, 29, "the whole list, the player in it"},
                 {30, false, true, 30, "the whole list without the player"},
                 {1, true, true, 0, "the player alone"},
                 {0, false, false, 0, "no total yet"}};
    for (const auto& c : cases) {
        EXPECT_EQ(socialrules::friendsInTotal(c.total, c.selfListed, c.wholeList), c.friends) << c.why;
    }
}

TEST_F(SocialRules, ListsTakeTheSmallerOfTheCountAndTheArray) {
    const std::string two = R"([{"userID":5,"touxiang":2,"name":"a"},{"userID":6,"touxiang":3,"name":"b"}])";
    // The array holds two rows. A count of 5 cannot add rows, 1 cuts the list to one, -3 gives
    // none, and with no count the array's own size decides. A missing array is a different case
    // and gives no list at all, not an empty one.
    const struct {
        std::string count;
        std::size_t rows;
    } cases[] = {{",\"email_jiahaoyou_count\":5", 2}, {",\"email_jiahaoyou_count\":1", 1},
                 {",\"email_jiahaoyou_count\":-3", 0}, {"", 2}};
    for (const auto& c : cases) {
        const auto rows = socialrules::readYouJian(
            result(R"({"result":{"status":1,"email_jiahaoyou":)" + two + c.count + "}}"), "email_jiahaoyou",
            "email_jiahaoyou_count");
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), c.rows) << c.count;
    }
    EXPECT_FALSE(socialrules::readYouJian(result(R"({"result":{"status":1}})"), "email_jiahaoyou", "x"));

    const auto mail = socialrules::readJiangli(
        result(R"({"result":{"status":1,"email_jiangli":[{"userID":1,"name":"n"}],"email_jiangli_count":9}})"));
    ASSERT_EQ(mail->size(), 1u);
    EXPECT_EQ(mail->front().id, 0);
    EXPECT_EQ(mail->front().num, 1);
    EXPECT_TRUE(mail->front().word.empty());

    const auto claims = socialrules::readLingQu(result(
        R"({"result":{"status":1,"lingqulist":[{"type":"libao","id":5013},{"type":"libao","id":5015,"content":"5015,2"}],"lingqulist_count":7}})"));
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].content, "");
    EXPECT_EQ(claims[1].content, "5015,2");
}

TEST_F(SocialRules, SettledRowsMoveToTheEndLastFirst) {
    std::vector<YouJianData> rows(3);
    rows[0].name = "A";
    rows[1].name = "B";
    rows[2].name = "C";
    // State 1 marks a row in flight. Settling gives it the state passed in and moves it behind the
    // rest, which keep their order, so A goes from first to last.
    rows[0].state = 1;
    socialrules::settleInFlight(rows, 2);
    EXPECT_EQ(rows[0].name + rows[1].name + rows[2].name, "BCA");
    EXPECT_EQ(rows[2].state, 2);

    // From B, C, A the walk starts at the back: C moves first and gives B, A, C, then B moves and
    // gives A, C, B. Walking from the front would give A, B, C.
    rows[0].state = 1;  // B
    rows[1].state = 1;  // C
    socialrules::settleInFlight(rows, 3);
    EXPECT_EQ(rows[0].name + rows[1].name + rows[2].name, "ACB") << "taken from the last to the first";
}

TEST_F(SocialRules, ClaimsCreditWhatTheServerNamesAndAnnounceIt) {
    // The totals are read before the loop and compared after all five entries, so the exact sums
    // also show that the other entries leave these two alone.
    const int items = user().getGameDaoJuNum(6);
    const int coins = user().getJinBi();
    const struct {
        LingQu entry;
        std::string bubble;
    } cases[] = {
        {{"tili", 6, 2, ""}, "获得体力2点"},
        {{"daoju", 9, 500, ""}, words::word("huode") + "金币X500"},
        {{"daoju", 2005, 3, ""}, words::word("huode") + "竹林墙饰X3"},
        {{"daoju", 1003, 20, ""}, ""},
        {{"libao", 5013, 1, ""}, ""},
    };
    for (const auto& c : cases) {
        socialrules::creditLingQu(user(), c.entry);
        EXPECT_EQ(socialrules::lingQuBubble(c.entry), c.bubble) << c.entry.type << " " << c.entry.id;
    }
    EXPECT_EQ(user().getGameDaoJuNum(6), items + 2);
    EXPECT_EQ(user().getJinBi(), coins + 500);
}

TEST_F(SocialRules, RandomPacksExpandIntoOneEntryEach) {
    const auto isRandom = [](int id) { return id == 5015; };
    // Only ids the predicate accepts are split: three of 5015 become three entries of one, while
    // 100 of id 9 stay one entry. The malformed part is dropped and the order is kept.
    const auto entries = socialrules::expandContent("5015,3;9,100;bad;5013,2", isRandom);
    const std::vector<std::pair<int, int>> expected{{5015, 1}, {5015, 1}, {5015, 1}, {9, 100}, {5013, 2}};
    EXPECT_EQ(entries, expected);
}

TEST_F(SocialRules, TheDrawWalksTheWeights) {
    // Each part is a weight and a count, and r is compared with the running sum of weights. For
    // 50, 30 and 20, r from 0 to 49 gives count 1, 50 to 79 gives 2 and 80 to 99 gives 3. With 50
    // and 40 the sum ends at 90, so 95 draws nothing.
    const struct {
        std::string content;
        int r;
        std::optional<int> count;
    } cases[] = {{"50,1;30,2;20,3", 0, 1},  {"50,1;30,2;20,3", 49, 1}, {"50,1;30,2;20,3", 50, 2},
                 {"50,1;30,2;20,3", 80, 3}, {"50,1;30,2;20,3", 99, 3}, {"50,1;40,2", 95, std::nullopt},
                 {"", 0, std::nullopt}};
    for (const auto& c : cases) {
        const auto drawn = socialrules::drawRandomPack(c.content, c.r, 7);
        ASSERT_EQ(drawn.has_value(), c.count.has_value()) << c.content << " r " << c.r;
        if (drawn) {
            EXPECT_EQ(*drawn, (std::pair{7, *c.count}));
        }
    }
}

TEST_F(SocialRules, ARandomPackCellDrawsFromTheProcessWideGenerator) {
    // Makes the two draws in advance, with the same seed, to learn what the cell will get. The
    // order matters: the pack draw comes first and the ingredient second, and another draw before
    // or between them in creditRewardCells would break the match.
    engine::Random::seed(11);
    const int r = GameTools::random(0, 100);
    const int ingredient = GameTools::random(3, 13);
    const int count = r < 50 ? 1 : (r < 80 ? 2 : 3);
    const int before = user().getCailiaoData()[static_cast<std::size_t>(ingredient)].num;
    engine::Random::seed(11);
    const RewardCell cell = socialrules::creditRewardCells(user(), {{5015, 1}})[0];
    EXPECT_EQ(user().getCailiaoData()[static_cast<std::size_t>(ingredient)].num, before + count);
    EXPECT_EQ(cell.image, "shouji/sj0" + std::to_string(ingredient) + ".png");
    EXPECT_NE(cell.text.find("X" + std::to_string(count)), std::string::npos) << cell.text;
}

TEST_F(SocialRules, OtherRewardCellsCreditAsTheirKind) {
    const int diamonds = user().getZuanShi();
    EXPECT_EQ(socialrules::creditRewardCells(user(), {{10, 30}})[0].image, "richong/hds10.png");
    EXPECT_EQ(user().getZuanShi(), diamonds + 30);
    EXPECT_EQ(socialrules::creditRewardCells(user(), {{1003, 20}})[0].image, "shouji/sj03.png");
    const RewardCell unknown = socialrules::creditRewardCells(user(), {{500, 1}})[0];
    EXPECT_TRUE(unknown.text.empty() && unknown.image.empty()) << "ids 11..1000 keep the template";
}

TEST_F(SocialRules, OnlineTextsByHoursAway) {
    // The bounds sit at 6 hours and at 168 hours, seven days. In between, the number is whole days
    // rounded down: 23 hours give 0, 24 give 1, and 167 give 6. The first and last texts carry 0.
    const struct {
        double seconds;
        const char* key;
        int days;
    } cases[] = {{5 * 3600 + 59 * 60, "zaixian", 0},   {6 * 3600, "gangganglikai", 0},
                 {23 * 3600, "gangganglikai", 0},     {24 * 3600, "gangganglikai", 1},
                 {167 * 3600, "gangganglikai", 6},    {168 * 3600, "yizhouyishang", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(socialrules::onlineText(c.seconds), (std::pair<std::string, int>{c.key, c.days})) << c.seconds;
    }
}

TEST_F(SocialRules, FriendCellsSitTwoToARowOfSeventy) {
    // Seven cells need four rows of 70, so 280. The first row sits 45 below the top, at 235, and
    // each further row 70 lower; cell 6 is in the fourth row, at 235 - 210 = 25.
    EXPECT_EQ(socialrules::friendListHeight(7), 280);
    EXPECT_EQ(socialrules::friendCellY(0, 280), 235);
    EXPECT_EQ(socialrules::friendCellY(1, 280), 235);
    EXPECT_EQ(socialrules::friendCellY(6, 280), 25);
    EXPECT_EQ(socialrules::deletionList({12, 13}), "12,13,");
    EXPECT_EQ(socialrules::deletionList({}), "");
}

}  // namespace
