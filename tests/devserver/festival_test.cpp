// The blessing tree and the festival packs kept by the server: a tree planted once, harvested
// once when ready with the reward row the server draws, its time in the data answer; the packs'
// state, claims in order against the yuan recharged in the period, each pack mailed once, and
// the festival over for the account after the third; no festival without one running.
#include "devserver/FestivalStore.h"
#include "game/festival/JieRiRules.h"
#include "game/festival/ZhuFuRules.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "tests/devserver/ServerFixture.h"
#include "tests/support/GameFixture.h"

namespace devserver::test {
namespace {

// Logs in one new account for each test and keeps "userID=<n>" in m_user, the start of each
// request body, to which the helpers append their own fields. It leaves the festival setting
// alone, so the last test of the file can use it for a server where no festival runs.
class TreeTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("treeplant1", "secret1", 1));
    }
    // caozuo 1 plants and 0 harvests. The outcome is in both the status and the message, so the
    // tests check both.
    Reply tree(int caozuo) const { return post("caipu/zhufushu.lua", m_user + "&caozuo=" + std::to_string(caozuo)); }
    // Writes the seed count, item "7" of the daoju group, into the server's copy as a device
    // upload. uuid=1 has to match the install number given to registerAndLogin. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    void uploadSeeds(int seeds) const {
        const std::string data = R"({"daoju":{"7":)" + std::to_string(seeds) + "}}";
        ASSERT_EQ(post("user/updatedata.lua", m_user + "&uuid=1&data=" + encode(data)).status(), 1);
    }
    int seeds() const { return post("user/data.lua", m_user).result()["daoju"]["7"].GetInt(); }
    std::string m_user;
};

// Nine seeds are one short of the price of ten, so the refusal must leave both the seeds and the
// planting time as they were. With 25 the plant takes ten and leaves 15, and the second plant,
// answered as a repeat, must still leave 15.
TEST_F(TreeTest, APlantTakesTenSeedsOfTheServerCopyOrIsRefused) {
    EXPECT_EQ(tree(1).status(), 0) << "no seeds on the server";
    uploadSeeds(9);
    const Reply short9 = tree(1);
    EXPECT_EQ(short9.status(), 0) << short9.body;
    EXPECT_EQ(short9.message(), "种子不足");
    EXPECT_EQ(seeds(), 9);
    EXPECT_EQ(post("user/newdata.lua", m_user).result()["netdata"]["zhufutime"].GetInt64(), kNothingPlanted);
    uploadSeeds(25);
    ASSERT_EQ(tree(1).message(), "种植成功");
    EXPECT_EQ(seeds(), 15);
    EXPECT_EQ(tree(1).message(), "重复操作");
    EXPECT_EQ(seeds(), 15) << "a repeated plant takes nothing";
}

// Twenty seeds pay for exactly two plants: the one in the step table and the one after the
// harvest, which shows that a harvested tree can be planted again.
TEST_F(TreeTest, PlantedOnceAndHarvestedOnceWhenReady) {
    uploadSeeds(20);
    // wait is the number of seconds the clock moves before the request. readyAt is the zhufutime
    // expected in the answer, and reward says whether a jiangliid must come with it.
    struct Step { int caozuo; std::int64_t wait; const char* message; std::int64_t readyAt; bool reward; };
    // Holds because the clock has not moved when the second step plants. The waits of 10 and
    // kBlessingGrowSeconds - 11 then add up to one second short of ready, and the next wait of 1
    // lands exactly on it, so both sides of the limit are tried.
    const std::int64_t ready = kStartTime + kBlessingGrowSeconds;
    const Step steps[] = {
        {0, 0, "重复操作", kNothingPlanted, false},  // nothing planted to harvest
        {1, 0, "种植成功", ready, false},
        {1, 10, "重复操作", ready, false},          // planted already: the time stays
        {0, kBlessingGrowSeconds - 11, "时间未到", ready, false},
        {0, 1, "收获成功", kNothingPlanted, true},
        {0, 0, "重复操作", kNothingPlanted, false},  // the harvest yields once
    };
    for (const Step& s : steps) {
        advance(s.wait);
        const Reply r = tree(s.caozuo);
        // A repeated action and a harvest that comes too early also answer status 1; only the
        // message tells them from success. Status 0 is left for too few seeds and for an unknown
        // caozuo.
        ASSERT_EQ(r.status(), 1) << r.body;
        EXPECT_EQ(r.message(), s.message);
        EXPECT_EQ(r.result()["zhufutime"].GetInt64(), s.readyAt) << s.message;
        EXPECT_EQ(r.result()["time"].GetInt64(), now());
        // Must be fatal: the block below reads jiangliid, and rapidjson's operator[] may not be
        // used on a member that is absent.
        ASSERT_EQ(r.result().HasMember("jiangliid"), s.reward) << s.message;
        if (s.reward) {
            EXPECT_GE(r.result()["jiangliid"].GetInt(), 1);
            EXPECT_LE(r.result()["jiangliid"].GetInt(), 17);
        }
    }
    EXPECT_EQ(tree(1).message(), "种植成功");
    const Reply data = post("user/newdata.lua", m_user);
    EXPECT_EQ(data.result()["netdata"]["zhufutime"].GetInt64(), now() + kBlessingGrowSeconds) << data.body;
    // Values other than 0 and 1 are refused with status 0, whether they are numbers or not.
    for (const char* caozuo : {"2", "-1", "x"}) {
        EXPECT_EQ(post("caipu/zhufushu.lua", m_user + "&caozuo=" + caozuo).status(), 0) << caozuo;
    }
}

// Reads the game's own XML tables through SXmlManage, so that the constants compiled into the
// server can be compared with them. If a table changes and the server's copy does not, the test
// below fails.
class ServerTables : public support::GameFixture {
protected:
    static const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
};

TEST_F(ServerTables, TheServersRewardsAndTiersAreTheGamesTables) {
    const std::vector<zhufurules::Reward> rows = zhufurules::readRewards(table("xml/zhufujiangli.xml"));
    // Feeds the same roll to both sides for each value from 0 to 99, so a shifted boundary between
    // two rows shows at the exact roll where it happens.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(FestivalStore::rewardRow(r), zhufurules::drawRow(rows, r)) << r;
    for (int claimed = 0; claimed < 3; ++claimed) {
        // nextTier takes the number of packs claimed so far, so 0 gives the first tier. That is
        // also the index of the tier in the server's two arrays.
        const auto tier = jierirules::nextTier(table("xml/jierilibao.xml"), claimed);
        ASSERT_TRUE(tier);
        EXPECT_EQ(tier->needpay, kFestivalNeedPay[static_cast<std::size_t>(claimed)]);
        EXPECT_EQ(tier->wuping, kFestivalPacks[static_cast<std::size_t>(claimed)]);
    }
}

// Runs the server with a festival. The flag is set before restart(), and the account is registered
// afterwards on the restarted server.
class FestivalTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_festival = true;
        restart();
        m_user = "userID=" + std::to_string(registerAndLogin("festival1", "secret1", 1));
    }
    // A libaoid of 0 claims nothing and only answers the current state; a pack id tries to claim
    // that pack.
    Reply packs(int libaoid) const { return post("caipu/jierilibao.lua", m_user + "&libaoid=" + std::to_string(libaoid)); }
    // A recharge: the payment side reports the paid order, then the game reports the amount.
    void recharge(int yuan) {
        // The counter gives each recharge an order name of its own, so two recharges of the same
        // amount stay two orders.
        const std::string order = "festival" + std::to_string(++m_orders);
        // Takes the account number back out of m_user as the text after the '='. This works only
        // while m_user holds the userID field and nothing else.
        const Reply paid = payOrder(std::stoll(m_user.substr(m_user.find('=') + 1)), order, yuan);
        ASSERT_EQ(paid.status(), 1) << paid.body;
        ASSERT_EQ(post("caipu/meiripay2.lua", m_user + "&rmb=" + std::to_string(yuan)).status(), 1);
    }
    int packMails() const {
        return post("user/email_xin.lua", m_user + "&shuju_type=xitongyoujian").result()["email_jiangli_count"].GetInt();
    }
    std::string m_user;
    int m_orders = 0;
};

// The amounts are traced through the test: the first 6 yuan are left out, 30 + 6 give 36, and 68
// more give 104. Claiming a pack does not use up the yuan, since 104 is still reported after all
// three claims.
TEST_F(FestivalTest, ClaimsGoInOrderAgainstTheYuanRechargedAndMailOnce) {
    recharge(6);  // before the period began for the account: not counted
    ASSERT_EQ(post("caipu/jieristate.lua", m_user).status(), 1);
    const Reply start = packs(0);
    ASSERT_EQ(start.status(), 1) << start.body;
    EXPECT_EQ(start.result()["jieriPay"].GetInt(), 0);
    EXPECT_EQ(start.result()["jiericount"].GetInt(), 0);
    EXPECT_STREQ(start.result()["jieritime"].GetString(), "3月1日-3月31日");
    // With 0 yuan counted even the first tier is out of reach, which also shows that the earlier 6
    // yuan did not slip in.
    EXPECT_EQ(packs(5007).message(), "节日充值金额不足");

    recharge(30);
    recharge(6);
    struct Claim { int pack; int status; int claimed; const char* why; };
    const Claim claims[] = {
        {5008, 0, 0, "tier 2 before tier 1"},
        {5007, 1, 1, "tier 1 with 36 yuan"},
        {5007, 0, 1, "tier 1 again"},
        {5008, 1, 2, "tier 2 with 36 yuan"},
        {5009, 0, 2, "tier 3 needs 98"},
        {5010, 0, 2, "not a festival pack"},
    };
    for (const Claim& c : claims) {
        const Reply r = packs(c.pack);
        EXPECT_EQ(r.status(), c.status) << c.why << ": " << r.body;
        // The count is read again with a request of its own after each claim, so a refused claim
        // is also shown to have changed nothing.
        EXPECT_EQ(packs(0).result()["jiericount"].GetInt(), c.claimed) << c.why;
    }
    EXPECT_EQ(packMails(), 2) << "one mail a claimed pack";
    recharge(68);
    const Reply third = packs(5009);
    ASSERT_EQ(third.status(), 1) << third.body;
    EXPECT_EQ(third.result()["jieriPay"].GetInt(), 104);
    EXPECT_EQ(third.result()["jiericount"].GetInt(), 3);
    EXPECT_EQ(packMails(), 3);
    EXPECT_EQ(post("caipu/jieristate.lua", m_user).status(), 0) << "all three claimed: the festival is over";
    EXPECT_EQ(post("caipu/jierilibao.lua", m_user + "&libaoid=x").status(), 0);
}

// The first packs(0) comes before the recharge so that the 6 yuan fall inside the account's March
// period and pay for tier 1. Moving the clock 31 days reaches April, where both the claimed count
// and the counted yuan start again from 0.
TEST_F(FestivalTest, ANewMonthIsANewFestival) {
    recharge(6);
    packs(0);
    recharge(6);
    ASSERT_EQ(packs(5007).status(), 1);
    advance(31 * 86400);
    const Reply next = packs(0);
    EXPECT_EQ(next.result()["jiericount"].GetInt(), 0);
    EXPECT_EQ(next.result()["jieriPay"].GetInt(), 0);
    EXPECT_STREQ(next.result()["jieritime"].GetString(), "4月1日-4月30日");
}

TEST_F(TreeTest, WithoutAFestivalThePacksAreRefused) {
    const Reply r = post("caipu/jierilibao.lua", m_user + "&libaoid=0");
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(r.message(), "现在没有节日活动");
}

}  // namespace
}  // namespace devserver::test
