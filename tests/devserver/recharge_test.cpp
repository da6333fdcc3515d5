// Recharges: the payment side's report of a paid order is taken once, and each paid order counts
// once towards the daily record, the festival and the first-purchase bonus; the recharge packs that are mailed
// (the first-recharge gift once per account after a paid order, a daily tier's own pack once the
// tier is claimable, the bundles as often as they are bought).
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Two accounts take part: one pays, while the other shows that an order does not count for anyone
// else. The helpers build on ask, which puts the account in front of the other fields. An order is
// first reported through pay, and the later requests then use it up.
class RechargeTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        a = registerAndLogin("alice01", "secret12", 1);
        b = registerAndLogin("bobby01", "secret12", 2);
    }
    // The fields are taken by value, because the account is inserted into the list before it is
    // sent.
    Reply ask(std::int64_t who, const std::string& path, std::vector<std::pair<std::string, std::string>> fields = {}) const {
        fields.insert(fields.begin(), {"userID", std::to_string(who)});
        return post(path, form(fields));
    }
    // The payment side reports order as paid: rmb yuan for a pack of rmb × 10 diamonds and a bonus.
    Reply pay(std::int64_t who, const std::string& order, int rmb, int goldsong = 0) const {
        return ask(who, "pay/dingdan.lua",
                   {{"order", order}, {"rmb", std::to_string(rmb)}, {"gold", std::to_string(rmb * 10)},
                    {"goldsong", std::to_string(goldsong)}});
    }
    // Claims the bonus for an order of this price. The goldsong sent here is the client's own
    // claim, which the server does not have to believe.
    Reply bonus(std::int64_t who, int rmb, int goldsong = 0) const {
        return ask(who, "caipu/shoucishuangbei.lua", {{"rmb", std::to_string(rmb)}, {"goldsong", std::to_string(goldsong)}});
    }
    Reply daily(std::int64_t who, int rmb) const { return ask(who, "caipu/meiripay2.lua", {{"rmb", std::to_string(rmb)}}); }
    Reply pack(std::int64_t who, int pid) const { return ask(who, "user/email_jiangli.lua", {{"pid", std::to_string(pid)}}); }
    // The same path as pack, but with paystate naming the daily tier, which makes the server check
    // that tier's state.
    Reply tier(std::int64_t who, int pid, int paystate) const {
        return ask(who, "user/email_jiangli.lua", {{"pid", std::to_string(pid)}, {"paystate", std::to_string(paystate)}});
    }
    int mailCount(std::int64_t who) const {
        return ask(who, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}}).result()["email_jiangli_count"].GetInt();
    }
    // Gives -1 for an absent member or one that is not an int, so that a member missing from an
    // answer can be told from a real 0.
    static int member(const Reply& r, const char* name) {
        return r.result().HasMember(name) && r.result()[name].IsInt() ? r.result()[name].GetInt() : -1;
    }
    std::int64_t a = 0;
    std::int64_t b = 0;
};

TEST_F(RechargeTest, AReportedOrderIsTakenOnceForItsOwnAccount) {
    const Reply first = pay(a, "A-0001", 30, 30);
    ASSERT_EQ(first.status(), 1) << first.body;
    EXPECT_EQ(pay(a, "A-0001", 30, 30).status(), 0) << "the same report again";
    // Order numbers are unique across accounts, so a number already taken cannot be reported for a
    // second one.
    EXPECT_EQ(pay(b, "A-0001", 30, 30).status(), 0) << "another account's order";
    // An empty number, one with a space, one with a quote, and prices just outside the accepted
    // range: 0 is too low and 100001 too high.
    const struct {
        const char* order;
        int rmb;
    } bad[] = {{"", 6}, {"a b", 6}, {"x'--", 6}, {"A-0002", 0}, {"A-0003", 100001}};
    for (const auto& c : bad) EXPECT_EQ(pay(a, c.order, c.rmb).status(), 0) << c.order << " " << c.rmb;
    EXPECT_EQ(daily(a, 30).status(), 1);
    // The first call used up A-0001 for the daily record, and there is no second order of 30 to
    // count.
    EXPECT_EQ(daily(a, 30).status(), 0) << "one order counts once a day";
    EXPECT_EQ(daily(b, 30).status(), 0) << "b paid nothing";
}

TEST_F(RechargeTest, TheFirstPurchaseDoublePaysOncePerOrderAndOnlyAboveTheLastDoubledPrice) {
    EXPECT_EQ(member(bonus(a, 30), "goldsong"), -1) << "no order: a refusal pays nothing";
    // Two orders at 30 and one each at 68 and 6. Each successful claim uses up one order of the
    // same price, so their number decides when a claim is refused.
    pay(a, "d1", 30, 30);
    pay(a, "d2", 30, 30);
    pay(a, "d3", 68, 80);
    pay(a, "d4", 6, 0);
    // Status 0 has two meanings here: with a goldsong the order paid its own bonus without
    // doubling, and without one the claim was refused. The highest doubled price moves from 30 to
    // 68 and does not fall back for the 6.
    const struct {
        int rmb;
        int status;
        int doubled;   // CZ_shuangbei
        int goldsong;  // -1: not in the answer
    } steps[] = {
        {30, 1, 30, 30},  // the first at 30 is doubled
        {30, 0, 30, 30},  // the second pays its own bonus
        {30, 0, -1, -1},  // no third order: refused
        {68, 1, 68, 80},  // a dearer pack is doubled again
        {6, 0, 68, 0},    // a cheaper one is not
    };
    for (const auto& s : steps) {
        // Sends 999, which no order carries, so a server that trusted the request would show it in
        // the answer.
        const Reply r = bonus(a, s.rmb, 999);
        EXPECT_EQ(r.status(), s.status) << s.rmb << " " << r.body;
        EXPECT_EQ(member(r, "CZ_shuangbei"), s.doubled) << s.rmb;
        EXPECT_EQ(member(r, "goldsong"), s.goldsong) << s.rmb << ": the order's bonus, not the one sent";
    }
    EXPECT_EQ(post("user/data.lua", "userID=" + std::to_string(a)).result()["netdata"]["CZ_shuangbei"].GetInt(), 68);
    EXPECT_EQ(post("user/data.lua", "userID=" + std::to_string(b)).result()["netdata"]["CZ_shuangbei"].GetInt(), 0);
}

TEST_F(RechargeTest, TheFirstRechargeGiftIsMailedOnceAfterAPaidOrder) {
    EXPECT_EQ(pack(a, 5014).status(), 0) << "nothing paid yet";
    pay(a, "g1", 6);
    EXPECT_EQ(pack(a, 5014).status(), 1);
    EXPECT_TRUE(post("user/data.lua", "userID=" + std::to_string(a)).result()["netdata"]["isemail"].IsTrue())
        << "the data answer says there is mail";
    EXPECT_EQ(pack(a, 5014).status(), 0);
    // A new day and a new order, so that neither can be the reason for the refusal that follows.
    advance(86400);
    pay(a, "g2", 6);
    EXPECT_EQ(pack(a, 5014).status(), 0) << "once per account, not per day";
    // Four requests were made and one succeeded, so exactly one mail may be there.
    EXPECT_EQ(mailCount(a), 1);
}

TEST_F(RechargeTest, ADailyTierMailsItsOwnPackOnceItIsClaimable) {
    EXPECT_EQ(tier(a, 5001, 1).status(), 0) << "nothing recharged";
    pay(a, "t1", 6);
    // Paying alone does not make the tier claimable; the order has to be counted in the daily
    // record first.
    ASSERT_EQ(daily(a, 6).status(), 1);
    // The pack and the tier have to belong together: 5002 is refused for tier 1, although that
    // tier can be claimed.
    EXPECT_EQ(tier(a, 5002, 1).status(), 0) << "another tier's pack";
    EXPECT_EQ(tier(a, 5002, 2).status(), 0) << "tier 2 not reached";
    const Reply claimed = tier(a, 5001, 1);
    ASSERT_EQ(claimed.status(), 1) << claimed.body;
    // 2 marks a tier whose pack has been taken, 0 one that has not been reached.
    EXPECT_EQ(member(claimed, "paystate_1"), 2);
    EXPECT_EQ(member(claimed, "paystate_2"), 0);
    EXPECT_FALSE(claimed.message().empty());
    const Reply again = tier(a, 5001, 1);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(member(again, "paystate_1"), 2) << "a refusal names the states too";
    const Reply mail = ask(a, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}});
    ASSERT_EQ(mail.result()["email_jiangli_count"].GetInt(), 1) << mail.body;
    EXPECT_EQ(mail.result()["email_jiangli"][0]["id"].GetInt(), 5001);

    // The daily states start again, so the new order makes tier 1 claimable a second time, now for
    // the pack 5004.
    advance(86400);
    pay(a, "t2", 6);
    daily(a, 6);
    EXPECT_EQ(tier(a, 5004, 1).status(), 1) << "the other edition's pack of tier 1";
    // Tiers outside the range and a word are refused, with a pack number that is valid in itself.
    for (const char* bad : {"0", "4", "x"}) {
        EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"pid", "5001"}, {"paystate", bad}}).status(), 0) << bad;
    }
}

TEST_F(RechargeTest, BundlesAreMailedAsOftenAsTheyAreBought) {
    for (int i = 0; i < 3; ++i) {
        // No order is reported beforehand, and repeats are allowed: three rounds of three bundles
        // give the nine mails counted below.
        for (const int bundle : {5010, 5011, 5012}) EXPECT_EQ(pack(a, bundle).status(), 1) << bundle << " " << i;
    }
    EXPECT_EQ(mailCount(a), 9);
}

TEST_F(RechargeTest, TheFestivalReportCountsAPaidOrderOnceWhileAFestivalRuns) {
    pay(a, "f1", 6);
    // Refused for want of a festival, and the order is not used up by it: the same f1 counts after
    // the restart.
    const Reply none = ask(a, "caipu/jieripay.lua", {{"rmb", "6"}});
    ASSERT_EQ(none.httpStatus, 200);
    EXPECT_EQ(none.status(), 0) << "no festival runs";
    EXPECT_FALSE(none.message().empty());
    // Set before the restart, so that the server comes up with a festival running while the
    // reported order stays in the database.
    m_festival = true;
    restart();
    EXPECT_EQ(ask(a, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 1);
    EXPECT_EQ(ask(a, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 0) << "the order counted already";
    EXPECT_EQ(ask(b, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 0) << "b paid nothing";
}

}  // namespace
}  // namespace devserver::test
