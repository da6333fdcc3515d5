// Recharges: the payment side's report of a paid order (with its secret, priced from the server's
// pack table) is taken once, and each paid order counts
// once towards the daily record, the festival and the first-purchase bonus; the recharge packs that are mailed
// against their record only (the first-recharge gift once per account after a paid order, a daily
// tier's own pack once the tier is claimable, a bundle for each price taken from the server copy).
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

// Keeps two accounts on two installs, so a test can let one pay and use the other to show that
// orders, diamonds and gifts are kept per account.
class RechargeTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        a = registerAndLogin("alice01", "secret12", 1);
        b = registerAndLogin("bobby01", "secret12", 2);
    }
    // Takes the fields by value because it puts userID in front of them; the caller's list stays
    // as it was.
    Reply ask(std::int64_t who, const std::string& path, std::vector<std::pair<std::string, std::string>> fields = {}) const {
        fields.insert(fields.begin(), {"userID", std::to_string(who)});
        return post(path, form(fields));
    }
    // Leaves the secret to payOrder's default. Many tests drop the returned answer, so there a
    // failed payment shows up only in the checks that follow.
    Reply pay(std::int64_t who, const std::string& order, int rmb) const { return payOrder(who, order, rmb); }
    // The goldsong sent is expected to have no effect: the answer gives the bonus of the paid
    // order. Tests pass figures such as 999 to prove it.
    Reply bonus(std::int64_t who, int rmb, int goldsong = 0) const {
        return ask(who, "caipu/shoucishuangbei.lua", {{"rmb", std::to_string(rmb)}, {"goldsong", std::to_string(goldsong)}});
    }
    Reply daily(std::int64_t who, int rmb) const { return ask(who, "caipu/meiripay2.lua", {{"rmb", std::to_string(rmb)}}); }
    Reply pack(std::int64_t who, int pid) const { return ask(who, "user/email_jiangli.lua", {{"pid", std::to_string(pid)}}); }
    // Adding paystate makes the request a claim of that daily tier. The pid alone, as pack() sends
    // it, is refused for a tier's pack even while the tier is claimable.
    Reply tier(std::int64_t who, int pid, int paystate) const {
        return ask(who, "user/email_jiangli.lua", {{"pid", std::to_string(pid)}, {"paystate", std::to_string(paystate)}});
    }
    Reply upload(std::int64_t who, int uuid, const std::string& data) const {
        return ask(who, "user/updatedata.lua", {{"uuid", std::to_string(uuid)}, {"data", data}});
    }
    // The diamonds of the server copy.
    int diamonds(std::int64_t who) const {
        // Needs an earlier upload that holds zuanshi, since an account without uploads has no
        // gamedata group to index.
        return post("user/data.lua", "userID=" + std::to_string(who)).result()["gamedata"]["zuanshi"].GetInt();
    }
    int mailCount(std::int64_t who) const {
        return ask(who, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}}).result()["email_jiangli_count"].GetInt();
    }
    // Gives -1 for a member that is missing or not an integer, so tests can tell "not in the
    // answer" from a real 0.
    static int member(const Reply& r, const char* name) {
        return r.result().HasMember(name) && r.result()[name].IsInt() ? r.result()[name].GetInt() : -1;
    }
    std::int64_t a = 0;
    std::int64_t b = 0;
};

TEST_F(RechargeTest, AReportedOrderIsTakenOnceForItsOwnAccountAndAskedAgainAnswersWhatItCredited) {
    const Reply first = pay(a, "A-0001", 30);
    ASSERT_EQ(first.status(), 1) << first.body;
    const Reply again = pay(a, "A-0001", 30);
    ASSERT_EQ(again.status(), 1) << "a report whose answer was lost is answered again: " << again.body;
    // Both answers must match in full: the 30 yuan order gives 300 diamonds and a bonus of 30 when
    // first reported, and the repeat reads the same without counting again.
    for (const Reply* r : {&first, &again}) {
        EXPECT_STREQ(r->result()["order"].GetString(), "A-0001");
        EXPECT_EQ(member(*r, "rmb"), 30);
        EXPECT_EQ(member(*r, "gold"), 300);
        EXPECT_EQ(member(*r, "goldsong"), 30);
    }
    EXPECT_EQ(pay(b, "A-0001", 30).status(), 0) << "another account's order";
    // The first three have a valid price and an unusable order text: empty, with a space, with a
    // quote. The last two have a usable text and a refused price, so each case fails for one
    // reason.
    const struct {
        const char* order;
        int rmb;
    } bad[] = {{"", 6}, {"a b", 6}, {"x'--", 6}, {"A-0002", 1}, {"A-0003", 0}};
    for (const auto& c : bad) EXPECT_EQ(pay(a, c.order, c.rmb).status(), 0) << c.order << " " << c.rmb;
    EXPECT_EQ(daily(a, 30).status(), 1);
    EXPECT_EQ(daily(a, 30).status(), 0) << "one order counts once, however often it was reported";
    EXPECT_EQ(daily(b, 30).status(), 0) << "b paid nothing";
}

TEST_F(RechargeTest, OnlyThePaymentSideReportsAnOrderAndTheAmountsAreTheServersOwn) {
    const std::string user = std::to_string(a);
    // The player's own request, with its token, as the game's requests carry it.
    const Reply forged = post("pay/dingdan.lua", form({{"userID", user}, {"order", "F-1"}, {"pack", "huoguo.zuanshi.1"},
                                                       {"rmb", "1"}, {"gold", "10000000"}, {"goldsong", "10000000"}}));
    EXPECT_EQ(forged.status(), 0) << forged.body;
    EXPECT_EQ(payOrder(a, "F-2", 6, "guessed-secret").status(), 0);
    // The right secret with one character more, which a comparison of only the leading part would
    // let through.
    EXPECT_EQ(payOrder(a, "F-3", 6, std::string(kPaySecret) + "x").status(), 0);
    EXPECT_EQ(payOrder(a, "F-4", 6, "").status(), 0);
    EXPECT_EQ(daily(a, 6).status(), 0) << "no refused report counts";
    EXPECT_EQ(pack(a, 5014).status(), 0) << "nor earns the first-recharge gift";
    // Here -1 means that the answer has no goldsong at all, so the refusal names no amount that a
    // client could credit.
    EXPECT_EQ(member(bonus(a, 1, 10000000), "goldsong"), -1) << "nor the first-purchase double";

    // The amounts the report names are not read: the pack's price, diamonds and bonus are the table's.
    const Reply paid = postExactly("pay/dingdan.lua",
                                   form({{"userID", user}, {"order", "F-5"}, {"pack", "huoguo.zuanshi.1"}, {"rmb", "1"},
                                         {"gold", "10000000"}, {"goldsong", "10000000"}, {"secret", kPaySecret}}));
    ASSERT_EQ(paid.status(), 1) << paid.body;
    // The report said 1 yuan and 10000000 for both amounts; the answer gives the pack's own 6, 60
    // and 0. The daily record follows it, refusing 1 and accepting 6.
    EXPECT_EQ(member(paid, "rmb"), 6);
    EXPECT_EQ(member(paid, "gold"), 60);
    EXPECT_EQ(member(paid, "goldsong"), 0);
    EXPECT_EQ(daily(a, 1).status(), 0) << "the order is of 6 yuan";
    EXPECT_EQ(daily(a, 6).status(), 1);
    EXPECT_EQ(member(bonus(a, 6, 10000000), "goldsong"), 0) << "the pack's bonus, not the one sent";
}

TEST_F(RechargeTest, AServerStartedWithoutASecretTakesNoReport) {
    // The fixture's server stops first because the second one opens the same database. Sharing it
    // means account a exists there, so the refusals do not come from an unknown account.
    shutdown();
    DevServerOptions options;
    options.databasePath = databasePath();
    DevServer bare(options);
    // Port 0 asks the system for a free port, and the number returned is the one the client must
    // use.
    const int port = bare.bind(0);
    ASSERT_GT(port, 0);
    // The serving call holds its thread, so it runs beside the test, and the loop below waits for
    // the server to be up before the first request.
    std::thread serving([&bare] { bare.serve(); });
    while (!bare.isRunning()) std::this_thread::yield();
    httplib::Client client("127.0.0.1", port);
    for (const char* secret : {"", kPaySecret}) {
        const auto r = client.Post("/zrelease/pay/dingdan.lua",
                                   form({{"userID", std::to_string(a)}, {"order", "N-1"}, {"pack", "huoguo.zuanshi.1"},
                                         {"secret", secret}}),
                                   "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_NE(r->body.find("\"status\":0"), std::string::npos) << secret << ": " << r->body;
    }
    // Must come before the join, which would otherwise wait for a server that is still serving.
    // The fixture's own server is started again last.
    bare.stop();
    serving.join();
    start();
}

TEST_F(RechargeTest, TheFirstPurchaseDoublePaysOncePerOrderAndOnlyAboveTheLastDoubledPrice) {
    EXPECT_EQ(member(bonus(a, 30), "goldsong"), -1) << "no order: a refusal pays nothing";
    // Four orders are paid in advance: two at 30, one at 68 and one at 6. Each bonus request below
    // that finds an order of its price uses one up.
    pay(a, "d1", 30);
    pay(a, "d2", 30);
    pay(a, "d3", 68);
    pay(a, "d4", 6);
    // Status 0 covers two outcomes. With goldsong in the answer, an order was used but not
    // doubled; without it, no order was left. The doubled price goes from 30 to 68, and since 6 is
    // below 68 the last order pays only its own bonus of 0.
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
    // A new day and a fresh order together still do not bring the gift back; the mail count below
    // stays at 1.
    advance(86400);
    pay(a, "g2", 6);
    EXPECT_EQ(pack(a, 5014).status(), 0) << "once per account, not per day";
    EXPECT_EQ(mailCount(a), 1);
}

TEST_F(RechargeTest, ADailyTierMailsItsOwnPackOnceItIsClaimable) {
    EXPECT_EQ(tier(a, 5001, 1).status(), 0) << "nothing recharged";
    pay(a, "t1", 6);
    // The paid order alone is not what is claimed: this report puts it into the daily record,
    // which makes tier 1 claimable, so it has to come before the claims.
    ASSERT_EQ(daily(a, 6).status(), 1);
    EXPECT_EQ(tier(a, 5002, 1).status(), 0) << "another tier's pack";
    EXPECT_EQ(tier(a, 5002, 2).status(), 0) << "tier 2 not reached";
    const Reply claimed = tier(a, 5001, 1);
    ASSERT_EQ(claimed.status(), 1) << claimed.body;
    // State 2 marks a claimed tier and 0 one not reached. The refused repeat must still answer 2,
    // so a client that missed the first answer can catch up.
    EXPECT_EQ(member(claimed, "paystate_1"), 2);
    EXPECT_EQ(member(claimed, "paystate_2"), 0);
    EXPECT_FALSE(claimed.message().empty());
    const Reply again = tier(a, 5001, 1);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(member(again, "paystate_1"), 2) << "a refusal names the states too";
    const Reply mail = ask(a, "user/email_xin.lua", {{"shuju_type", "xitongyoujian"}});
    ASSERT_EQ(mail.result()["email_jiangli_count"].GetInt(), 1) << mail.body;
    EXPECT_EQ(mail.result()["email_jiangli"][0]["id"].GetInt(), 5001);

    advance(86400);
    // The daily record starts afresh with the day, so tier 1 needs another order and another
    // report before it can be claimed again.
    pay(a, "t2", 6);
    daily(a, 6);
    EXPECT_EQ(tier(a, 5004, 1).status(), 1) << "the other edition's pack of tier 1";
    for (const char* bad : {"0", "4", "x"}) {
        EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"pid", "5001"}, {"paystate", bad}}).status(), 0) << bad;
    }
}

TEST_F(RechargeTest, EachBundleBoughtTakesItsPriceFromTheServerCopyAndMailsOnePack) {
    EXPECT_EQ(pack(a, 5010).status(), 0) << "no diamonds on the server";
    EXPECT_EQ(mailCount(a), 0);
    ASSERT_EQ(upload(a, 1, R"({"gamedata":{"zuanshi":650}})").status(), 1);
    // The prices are 100 for 5010, 200 for 5011 and 300 for 5012. From 650 that runs 550, 450,
    // 150; 5011 is then too dear, 5010 leaves 50, and 50 no longer pays for another.
    const struct {
        int pid;
        int status;
        int left;   // the server copy's diamonds after
        int delta;  // the change the answer lists, 0: none
    } steps[] = {
        {5010, 1, 550, -100},
        {5010, 1, 450, -100},  // the same request again is a second purchase, paid again
        {5012, 1, 150, -300},
        {5011, 0, 150, 0},  // 200 > 150: refused, nothing taken
        {5010, 1, 50, -100},
        {5010, 0, 50, 0},
    };
    for (const auto& s : steps) {
        const Reply r = pack(a, s.pid);
        EXPECT_EQ(r.status(), s.status) << s.pid << " " << r.body;
        EXPECT_EQ(diamonds(a), s.left) << s.pid;
        // True only for exactly one listed change, so the first entry is read below only when it
        // exists, and a refusal that listed a change would fail.
        const bool listed = r.result().HasMember("changes") && r.result()["changes"].IsArray() &&
                            r.result()["changes"].Size() == 1;
        ASSERT_EQ(listed, s.delta != 0) << r.body;
        if (listed) {
            EXPECT_STREQ(r.result()["changes"][0]["key"].GetString(), "zuanshi");
            EXPECT_EQ(r.result()["changes"][0]["delta"].GetInt(), s.delta);
        }
    }
    // Three purchases of 5010 and one of 5012; the two refused requests mailed nothing.
    EXPECT_EQ(mailCount(a), 4) << "one pack per price taken";
    EXPECT_EQ(diamonds(a), 50);
    EXPECT_EQ(pack(b, 5010).status(), 0) << "b's diamonds are b's";
}

TEST_F(RechargeTest, APackWithoutItsRecordOnTheServerIsNotMailed) {
    // Never paid: no daily tier, festival, new-player or other pack by its bare id, any day.
    for (int day = 0; day < 2; ++day) {
        for (int pid = 5001; pid <= 5015; ++pid) {
            // These three are bundles paid for with diamonds and have a test of their own, so they
            // are left out here.
            if (pid >= 5010 && pid <= 5012) continue;
            EXPECT_EQ(pack(a, pid).status(), 0) << pid << " day " << day;
        }
        EXPECT_EQ(ask(a, "user/email_jiangli.lua", {{"etype", "1"}}).status(), 0);
        advance(86400);
    }
    EXPECT_EQ(mailCount(a), 0);
    // A paid tier is mailed once, by its claim only.
    pay(a, "r1", 6);
    ASSERT_EQ(daily(a, 6).status(), 1);
    // The tier is claimable by now, yet the bare pid is refused. The claim on the next line still
    // works, so the refusal did not use it up.
    EXPECT_EQ(pack(a, 5001).status(), 0) << "the tier's pack by pid alone";
    EXPECT_EQ(tier(a, 5001, 1).status(), 1);
    EXPECT_EQ(pack(a, 5001).status(), 0);
    EXPECT_EQ(tier(a, 5001, 1).status(), 0);
    EXPECT_EQ(mailCount(a), 1);
}

TEST_F(RechargeTest, TheFestivalReportCountsAPaidOrderOnceWhileAFestivalRuns) {
    pay(a, "f1", 6);
    // Refused while no festival runs, and the order stays unused: the same order counts once after
    // the restart below.
    const Reply none = ask(a, "caipu/jieripay.lua", {{"rmb", "6"}});
    ASSERT_EQ(none.httpStatus, 200);
    EXPECT_EQ(none.status(), 0) << "no festival runs";
    EXPECT_FALSE(none.message().empty());
    // The flag takes effect only through the restart that follows. The order was paid before it,
    // so this also shows that paid orders are kept across a restart.
    m_festival = true;
    restart();
    EXPECT_EQ(ask(a, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 1);
    EXPECT_EQ(ask(a, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 0) << "the order counted already";
    EXPECT_EQ(ask(b, "caipu/jieripay.lua", {{"rmb", "6"}}).status(), 0) << "b paid nothing";
}

}  // namespace
}  // namespace devserver::test
