// The slot machine kept by the server: five plays a day per account, each with a prize drawn
// from that play's odds, a sixth refused, and a new day starting again.
#include "devserver/SlotStore.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// One account plays through a whole test, and the count it has used is kept by the server, so each
// test starts from none with a freshly registered player.
class SlotTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("slotplay1", "secret1", 1));
    }
    Reply play() const { return post("caipu/chouzuanshi.lua", m_user + "&caozuo=1"); }
    std::string m_user;
};

// Play n is checked against row n - 1, because plays are counted from 1 and rows from 0. The prize
// is drawn at random, so the test can ask just that it is one of the row's three values.
TEST_F(SlotTest, FivePlaysADayEachWithAPrizeOfItsRow) {
    const std::vector<std::vector<int>> prizes{{10, 20, 50}, {20, 40, 100}, {50, 100, 200}, {100, 200, 500}, {200, 400, 1000}};
    for (int n = 1; n <= kSlotPlaysPerDay; ++n) {
        const Reply r = play();
        ASSERT_EQ(r.status(), 1) << r.body;
        EXPECT_EQ(r.result()["chouzuanshi_num"].GetInt(), n);
        const int prize = r.result()["jiangli"].GetInt();
        const auto& row = prizes[static_cast<std::size_t>(n - 1)];
        EXPECT_NE(std::find(row.begin(), row.end(), prize), row.end()) << n << ": " << prize;
    }
    const Reply sixth = play();
    EXPECT_EQ(sixth.status(), 0);
    EXPECT_EQ(sixth.message(), "今日抽奖次数已用完");
    // A refused play still answers with the count, which stays at 5 instead of growing to 6.
    EXPECT_EQ(sixth.result()["chouzuanshi_num"].GetInt(), 5);
    advance(86400);
    const Reply next = play();
    EXPECT_EQ(next.status(), 1) << "a new day starts again";
    EXPECT_EQ(next.result()["chouzuanshi_num"].GetInt(), 1);
}

TEST_F(SlotTest, PrizeTableAndBadRequests) {
    // The rolls sit on both sides of each step in the first play's odds: 0 to 49 give 10, 50 to 79
    // give 20 and 80 to 99 give 50.
    const std::pair<int, int> cases[] = {{0, 10}, {49, 10}, {50, 20}, {79, 20}, {80, 50}, {99, 50}};
    for (const auto& [r, prize] : cases) EXPECT_EQ(SlotStore::prize(1, r), prize) << r;
    // Plays run from 1 to 5, so 0 and 6 lie just outside and have no prize.
    EXPECT_EQ(SlotStore::prize(0, 0), 0);
    EXPECT_EQ(SlotStore::prize(6, 0), 0);
    for (const char* caozuo : {"0", "2", "x"})
        EXPECT_EQ(post("caipu/chouzuanshi.lua", m_user + "&caozuo=" + caozuo).status(), 0) << caozuo;
    EXPECT_EQ(play().result()["chouzuanshi_num"].GetInt(), 1) << "refusals count no play";
}

}  // namespace
}  // namespace devserver::test
