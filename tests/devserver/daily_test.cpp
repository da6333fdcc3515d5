/*
 * Checks what the server keeps per account and day: recharge tiers, seven-day packs and the
 * monthly sign-in, along with the time, friend list and festival answers. Both fixtures register
 * an account once the server is up and keep its userID field as the start of later bodies. The
 * tests change state by posting, read it back from the same path or from the data answer, and
 * cross into a new day by advancing the clock 86400 seconds.
 */
#include "devserver/Clock.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

class DailyTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("daily1", "secret1", 1));
    }

    // A recharge: the payment side reports the paid order, then the game reports the amount.
    Reply recharge(int yuan) {
        // payOrder wants the bare number, so it is cut from behind the equals sign. The counter
        // gives each order its own name: daily1, daily2 and so on. The payment answer is dropped;
        // what the caller sees is the answer to the report.
        payOrder(std::stoll(m_user.substr(m_user.find('=') + 1)), "daily" + std::to_string(++m_orders), yuan);
        return report(yuan);
    }
    Reply report(int yuan) const { return post("caipu/meiripay2.lua", m_user + "&rmb=" + std::to_string(yuan)); }
    // Request 1 reads the state without changing it; request 2 claims the day's pack.
    Reply sevenDay(int request) const {
        return post("user/qitiandenglu.lua", m_user + "&qiandao_id=" + std::to_string(request));
    }
    Reply data() const { return post("user/data.lua", m_user); }

    std::string m_user;
    int m_orders = 0;
};

TEST_F(DailyTest, TheTimeAnswerIsAnArrayOfClockAndSwitches) {
    const Reply reply = post("time_60.lua", "");
    ASSERT_EQ(reply.httpStatus, 200);
    // With an array as result, Reply::status() would give -1, so the HTTP status and the elements
    // are checked instead.
    ASSERT_TRUE(reply.json["result"].IsArray()) << reply.body;
    const auto& a = reply.json["result"];
    ASSERT_EQ(a.Size(), 5u);
    EXPECT_EQ(a[0].GetInt64(), now());
    EXPECT_EQ(a[1].GetInt(), 0);  // review
    EXPECT_EQ(a[2].GetInt(), 1);  // channel
    EXPECT_EQ(a[3].GetInt(), 0);  // share
    EXPECT_EQ(a[4].GetInt(), 1);  // download, with its first picture
    advance(90);
    EXPECT_EQ(post("time_60.lua", "").json["result"][0].GetInt64(), now());
    EXPECT_EQ(data().result()["netdata"]["nowdaytime"].GetInt64(), secondsSinceMidnight(now()));
}

TEST_F(DailyTest, RechargesUnlockTheDayTiersUntilTheDayEnds) {
    // Each row holds the amount paid, the day's total after it and the three tier flags. The total
    // runs on: 6 + 6 + 30 + 68 = 110. The second payment of 6 opens nothing new.
    const struct {
        int yuan;
        int today;
        int tiers[3];
    } steps[] = {
        {6, 6, {1, 0, 0}},
        {6, 12, {1, 0, 0}},
        {30, 42, {1, 1, 0}},
        {68, 110, {1, 1, 1}},
    };
    for (const auto& s : steps) {
        const Reply reply = recharge(s.yuan);
        ASSERT_EQ(reply.status(), 1) << reply.body;
        EXPECT_EQ(reply.result()["everydayPay"].GetInt(), s.today);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(reply.result()[("paystate_" + std::to_string(i + 1)).c_str()].GetInt(), s.tiers[i])
                << "after " << s.today << " tier " << i + 1;
        }
    }
    // The reply needs a name because net refers into its document, which would be gone with a
    // temporary.
    const Reply today = data();
    const auto& net = today.result()["netdata"];
    EXPECT_EQ(net["everydayPay"].GetInt(), 110);
    EXPECT_EQ(net["paystate_3"].GetInt(), 1);
    EXPECT_EQ(net["chongzhi"].GetInt(), 110);

    advance(86400);
    const Reply nextDay = data();
    EXPECT_EQ(nextDay.result()["netdata"]["everydayPay"].GetInt(), 0);
    EXPECT_EQ(nextDay.result()["netdata"]["paystate_1"].GetInt(), 0);
    // Unlike everydayPay, this total carries over midnight.
    EXPECT_EQ(nextDay.result()["netdata"]["chongzhi"].GetInt(), 110);
    EXPECT_EQ(recharge(6).result()["paystate_1"].GetInt(), 1);

    // None of these amounts is a pack price, so payOrder sends the pack code none.
    for (const int yuan : {0, -6, 100001}) EXPECT_EQ(recharge(yuan).status(), 0) << yuan;
    // The paid order of 6 above was used up by its own report, so a second report finds nothing to
    // back it.
    EXPECT_EQ(report(6).status(), 0) << "a report without a paid order";
    EXPECT_EQ(post("caipu/meiripay2.lua", m_user).status(), 0);
}

TEST_F(DailyTest, SevenDayPacksAreClaimedOncePerDay) {
    Reply state = sevenDay(1);
    ASSERT_EQ(state.status(), 1) << state.body;
    EXPECT_EQ(state.result()["qitiandenglucishu"].GetInt(), 0);
    EXPECT_EQ(state.result()["shifouqiandao"].GetInt(), 0);
    EXPECT_EQ(data().result()["netdata"]["qiTianQianDaoState"].GetInt(), 0);

    const Reply claim = sevenDay(2);
    ASSERT_EQ(claim.status(), 1) << claim.body;
    EXPECT_EQ(claim.result()["qitiandenglucishu"].GetInt(), 1);
    EXPECT_EQ(claim.result()["shifouqiandao"].GetInt(), 1);
    EXPECT_EQ(sevenDay(2).status(), 0) << "a second claim on the same day";
    EXPECT_EQ(data().result()["netdata"]["qiTianQianDaoState"].GetInt(), 1);
    EXPECT_EQ(data().result()["netdata"]["qitiandenglucishu"].GetInt(), 1);

    // Day 1 is claimed above. Each new day clears shifouqiandao but keeps the count, so the claim
    // on day 2 answers 2 and the last one 7.
    for (int day = 2; day <= 7; ++day) {
        advance(86400);
        EXPECT_EQ(sevenDay(1).result()["shifouqiandao"].GetInt(), 0) << day;
        EXPECT_EQ(sevenDay(2).result()["qitiandenglucishu"].GetInt(), day);
    }
    advance(86400);
    EXPECT_EQ(sevenDay(2).status(), 0) << "all seven packs are claimed";
    EXPECT_EQ(sevenDay(1).result()["qitiandenglucishu"].GetInt(), 7);

    for (const char* bad : {"0", "3", "x"}) {
        EXPECT_EQ(post("user/qitiandenglu.lua", m_user + "&qiandao_id=" + bad).status(), 0) << bad;
    }
}

TEST_F(DailyTest, SevenDayPacksEndWithTheNewPlayerPeriod) {
    // Eleven days of 86400 seconds. No pack has been claimed, so the refusal comes from the
    // elapsed time and not from a full count.
    advance(950400);
    EXPECT_EQ(sevenDay(2).status(), 0);
    EXPECT_EQ(sevenDay(1).result()["qitiandenglucishu"].GetInt(), 0);
    // Reads 1 just as after a claim, although the count is still 0.
    EXPECT_EQ(data().result()["netdata"]["qiTianQianDaoState"].GetInt(), 1);
}

TEST_F(DailyTest, TheMapFriendListIsEmpty) {
    const Reply reply = post("user/contract_list_touxiang.lua", m_user);
    ASSERT_EQ(reply.status(), 1) << reply.body;
    // An empty list still comes as an array with a count of 0, not as a missing member.
    EXPECT_TRUE(reply.result()["haoyou_list"].IsArray());
    EXPECT_EQ(reply.result()["haoyou_list"].Size(), 0u);
    EXPECT_EQ(reply.result()["haoyou_list_count"].GetInt(), 0);
}

}  // namespace
}  // namespace devserver::test

namespace devserver::test {
namespace {

class StateTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_user = "userID=" + std::to_string(registerAndLogin("state1", "secret1", 1));
    }
    std::string m_user;
};

TEST_F(StateTest, TheSignInStateNamesTheMonthAndNoDaySignedBeforeTheFirstSign) {
    const Reply state = post("user/qiandao.lua", m_user + "&qiandao_id=1");
    ASSERT_EQ(state.status(), 1) << state.body;
    const int month = state.result()["time_data"]["month"].GetInt();
    // Months are numbered from 1, not from 0 as in the C library's tm_mon.
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_EQ(state.result()["qiandaocishu"].GetInt(), 0);
    EXPECT_EQ(state.result()["shifouqiandao"].GetInt(), 0);
    EXPECT_EQ(post("user/qiandao.lua", m_user + "&qiandao_id=2").status(), 1);
    EXPECT_EQ(post("user/qiandao.lua", m_user + "&qiandao_id=2").status(), 0) << "a second sign on the same day";
    // This id has no token of its own, so post() sends the one from the latest login, which
    // belongs to state1.
    EXPECT_EQ(post("user/qiandao.lua", "userID=999999&qiandao_id=1").status(), 0);
}

TEST_F(StateTest, NoFestivalRuns) {
    const Reply festival = post("caipu/jieristate.lua", m_user);
    ASSERT_EQ(festival.httpStatus, 200);
    // m_festival is false when SetUp starts the server. The refusal is told by the status in the
    // body, while HTTP still answers 200.
    EXPECT_EQ(festival.status(), 0);
    EXPECT_TRUE(festival.result()["message"].IsString());
}

}  // namespace
}  // namespace devserver::test
