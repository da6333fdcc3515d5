// The player model over the store: a fresh install, money, rewards, decorations, VIP, loading.
#include <memory>
#include <set>
#include <string>

#include "tests/shell/userdata_fixture.h"
#include "tests/support/CountingStore.h"

namespace {

class UserDataModel : public UserDataFixture {};

TEST_F(UserDataModel, FreshInstallValues) {
    loadAndSettle();
    UserData& u = user();
    EXPECT_EQ(u.getTiLi(), 30);
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(u.getGameDaoJuNum(i), i == 3 ? 0 : 1) << i;
    EXPECT_EQ(u.getCailiaoData()[1].num, 100);
    EXPECT_EQ(u.getCailiaoData()[2].num, 100);
    EXPECT_EQ(u.getCailiaoData()[5].num, 40);  // the initial stock of the manor table
    EXPECT_EQ(u.getGuanKaTh(), 1);
    EXPECT_EQ(u.getVIP(), 0);
    EXPECT_EQ(u.getJinBi(), 0);
    EXPECT_EQ(u.getUserName(), "火锅小掌柜");
    EXPECT_GE(u.getUserTouXiang(), 1);
    EXPECT_LE(u.getUserTouXiang(), 12);
    EXPECT_EQ(u.getChannelState(), 1);
    EXPECT_EQ(u.getZhuangshiData().size(), 16u);
    EXPECT_EQ(u.getVipData().size(), 5u);
    EXPECT_EQ(u.getEverydayPayData().size(), 3u);
    EXPECT_EQ(u.getEverydayPayData()[0].content, "9,3000;1,2;5,1");
    EXPECT_EQ(u.getDiTuBaoXiang().size(), 12u);
    EXPECT_EQ(u.getZhuangYuan()[5].nummax, 40);
    EXPECT_EQ(u.getZhuangYuan()[5].dtimemax, 160);
    EXPECT_EQ(u.getNumJinBi(), 300);
    EXPECT_EQ(store().getInt("tili", -1), -1);  // defaults are not written, only changes
    // Unlike the stamina above, the starting ingredient stock is in the store after a load.
    EXPECT_EQ(store().getInt("shicai1", 0), 100);
}

TEST_F(UserDataModel, LoadReadsInOneBatchAndGettersReadNothing) {
    auto counting = std::make_unique<testsupport::CountingStore>();
    // The store takes ownership of the counter, so this raw pointer is valid only while that store
    // stays installed.
    const testsupport::CountingStore* counts = counting.get();
    engine::KeyValueStore::setInstance(std::move(counting));
    user().loadData();
    EXPECT_EQ(counts->batches, 1);
    EXPECT_GT(counts->reads, 700);  // every level's stars, items, decorations ...
    // The count is taken before the two setters, so they may not read the store either, and
    // neither may the getters after them.
    const int afterLoad = counts->reads;
    user().setJiaJinBi(5);
    user().setDaYangTime(300, 1000);
    EXPECT_EQ(user().getJinBi() + user().getZuanShi() + user().getTiLi() + user().getGuanKaKaiQiTeXiao(), 5 + 0 + 30 + 10);
    EXPECT_EQ(user().getZhuangShiPinZhi(1), 0);
    EXPECT_GE(user().getDaYangTime(), 0);
    EXPECT_EQ(counts->reads, afterLoad);
}

TEST_F(UserDataModel, InstallNumberIsDrawnOnceFromTheSeededGeneratorAndKept) {
    std::set<int> numbers;
    for (const long seed : {1L, 2L, 3L}) {
        // An empty store and a new model make each round a first install. Without both, the number
        // of the previous seed would be found and kept.
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        Singleton<UserData>::destroyInstance();
        engine::Random::seed(seed);
        const long r1 = engine::Random::next();
        const long r2 = engine::Random::next();
        // Seeding again lets the load draw the same two values that were just taken. A draw added
        // to the load ahead of the install number would shift the pair and change the result.
        engine::Random::seed(seed);
        user().loadData();
        // Each factor is at most 9998, so the product stays below 100 million and fits an int.
        EXPECT_EQ(user().getuuid(), static_cast<int>((r1 % 9999) * (r2 % 9999)));
        EXPECT_EQ(store().getInt("uuid", -1), user().getuuid());
        numbers.insert(user().getuuid());
    }
    EXPECT_EQ(numbers.size(), 3u);
    const int kept = user().getuuid();
    // Only the model is dropped here and the store stays. The new seed would show up as another
    // number if the load drew again.
    Singleton<UserData>::destroyInstance();
    engine::Random::seed(99);
    user().loadData();
    EXPECT_EQ(user().getuuid(), kept);
}

TEST_F(UserDataModel, CoinsAndDiamondsNeverGoBelowZero) {
    user().loadData();
    user().setJinBi(200);
    // 200 - 500 would be -300, and the balance stops at 0.
    user().setJiaJinBi(-500);
    EXPECT_EQ(user().getJinBi(), 0);
    EXPECT_EQ(user().getJinBi(), 0);
    user().setJiaZuanShi(15);
    user().setJiaZuanShi(-20);
    EXPECT_EQ(user().getZuanShi(), 0);
    user().setJinBi(70);  // the adders work from the held value
    user().setJiaJinBi(5);
    EXPECT_EQ(user().getJinBi(), 75);
}

TEST_F(UserDataModel, RewardsByRewardId) {
    user().loadData();
    UserData& u = user();
    // For a decoration the count is in days: 2 * 86400 = 172800 seconds. The store keys end in the
    // id less 2000, and 1 marks it as obtained but not yet started.
    u.addProp(2003, 2);
    EXPECT_EQ(u.getZhuangShiData(2003)->shengyuTime, 172800);
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2003), 1);
    EXPECT_EQ(store().getInt("zhuangshi3", 0), 172800);
    EXPECT_EQ(store().getInt("hqzssj3", 0), 1);

    // Ingredient ids are offset by 1000, so this adds 4 to the 40 units of ingredient 5.
    u.addProp(1005, 4);
    EXPECT_EQ(u.getCailiaoData()[5].num, 44);
    u.addProp(9, 300);
    EXPECT_EQ(u.getJinBi(), 300);
    u.addProp(10, 12);
    EXPECT_EQ(u.getZuanShi(), 12);
    for (int id = 1; id <= 7; ++id) {
        const int before = u.getGameDaoJuNum(id);
        u.addProp(id, 2);
        EXPECT_EQ(u.getGameDaoJuNum(id), before + 2) << id;
    }

    // Ids that grant nothing, and ids beyond the tables (a decoration or ingredient that does
    // not exist), leave the model as it was.
    const int coins = u.getJinBi();
    const int diamonds = u.getZuanShi();
    // 1013 and 2017 are the first ids past the 13 ingredient entries and the 16 decorations, so
    // they catch a bound that is off by one.
    for (const int id : {8, 11, 500, 1000, 5014, 0, -1, 2017, 4999, 1013, 2000}) u.addProp(id, 3);
    EXPECT_EQ(u.getJinBi(), coins);
    EXPECT_EQ(u.getZuanShi(), diamonds);
    EXPECT_EQ(u.getCailiaoData().size(), 13u);
    int owned = 0;
    for (const zhuangshiData& z : u.getZhuangshiData()) owned += z.huodeState != 0;
    // The one owned decoration is 2003, granted at the start of this test.
    EXPECT_EQ(owned, 1);
}

TEST_F(UserDataModel, DecorationLifeFromGrantToExpiry) {
    user().loadData();
    UserData& u = user();
    u.setNow(1000000);
    EXPECT_EQ(u.getZhuangshiTime(2005), 0);  // never obtained: no time, not a negative number
    u.HuoDeZhuangShi(2005, 600);
    // The life does not run down before the decoration is started, so all 600 seconds are left.
    EXPECT_EQ(u.getZhuangshiTime(2005), 600);
    // Starting puts the current time into the field that held the 1. The same field thus holds 0
    // for never obtained, 1 for obtained, 2 for expired, or else the start time.
    u.initZhuangShiTime(2005);
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2005), 1000000);
    u.setNow(u.getNow() + 599);
    EXPECT_EQ(u.getZhuangshiTime(2005), 1);
    EXPECT_FALSE(u.isGuoqi(2005));
    u.setNow(u.getNow() + 1);
    // The life ends when exactly 600 seconds have passed, not one second later. The field then
    // holds 2 in place of the start time, and the store has 0 seconds left.
    EXPECT_TRUE(u.isGuoqi(2005));
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2005), 2);
    EXPECT_EQ(store().getInt("hqzssj5", 0), 2);
    EXPECT_EQ(store().getInt("zhuangshi5", -1), 0);
    EXPECT_EQ(u.getZhuangshiTime(2005), 0);
    EXPECT_TRUE(u.isHuoDeGuoDeZhuangShi(2005));

    u.HuoDeZhuangShi(2005, 100);  // granted again: obtained, not started
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2005), 1);
    // A negative time ends as 0 seconds left and is not kept below zero.
    u.setzhuangshiHDTime(2005, 0, -500);
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2005), 0);
    EXPECT_EQ(u.getZhuangShiData(2005)->shengyuTime, 0);
}

TEST_F(UserDataModel, OwnedListUnequipsExpiredAndMarksEquipped) {
    user().loadData();
    UserData& u = user();
    u.setNow(500000);
    u.HuoDeZhuangShi(2001, 100);  // type 1
    u.initZhuangShiTime(2001);
    u.HuoDeZhuangShi(2002, 100);  // type 2, not started
    u.HuoDeZhuangShi(2005, 100);  // type 1
    u.initZhuangShiTime(2005);
    u.setZhuangShi(1, 2001);
    u.setZhuangShi(2, 2002);
    // Both started decorations last 100 seconds, so they end at this very second. 2002 was never
    // started and keeps its time.
    u.setNow(u.getNow() + 100);  // 2001 and 2005 run out
    // Rebuilding the list is what empties slot 1, in the model and in the store, because 2001 has
    // run out. Slot 2 keeps 2002, which gets its equipped mark.
    u.init_zhuangshiData();
    EXPECT_EQ(u.getZhuangShi(1), 0);
    EXPECT_EQ(store().getInt("zhuangshi_1", -1), 0);
    EXPECT_EQ(u.getZhuangShiData(2002)->isZhuangBei, 1);
    std::vector<int> ids;
    for (const zhuangshiData& z : u.getYiYouZhuangshiData()) ids.push_back(z.id);
    // Expired decorations stay in the list but come after the usable one, which is why 2002 stands
    // before 2001.
    EXPECT_EQ(ids, (std::vector<int>{2002, 2001, 2005}));
    EXPECT_EQ(u.getZhuangShiPinZhi(2), 2);
    EXPECT_EQ(u.getZhuangShiPinZhi(1), 0);
}

TEST_F(UserDataModel, VipLevelUpRaisesLimitsAndGifts) {
    user().loadData();
    UserData& u = user();
    // The purchases left are set to known numbers first, because a level up adds to what is left
    // and does not replace it.
    u.setPurchasesLeft(kStaminaPackItem, 2);
    u.setPurchasesLeft(kCoinPackItem, 3);
    store().setInt("lingquVIP_1", 2);  // already claimed
    u.setVIP(2);
    EXPECT_EQ(store().getInt("djgmsxid_5", 0), 2 + 1);
    EXPECT_EQ(store().getInt("djgmsxid_9", 0), 3 + 2);
    EXPECT_EQ(store().getInt("lingquVIP_1", 0), 2);
    EXPECT_EQ(store().getInt("lingquVIP_2", 0), 1);
    EXPECT_EQ(store().getInt("lingquVIP_3", 0), 0);
    // Going from level 2 to 4 adds only the difference between the two levels' limits: 3 + (2 - 1)
    // = 4 stamina packs and 5 + (4 - 2) = 7 coin packs.
    u.setVIP(4);
    EXPECT_EQ(store().getInt("djgmsxid_5", 0), 3 + (2 - 1));
    EXPECT_EQ(store().getInt("djgmsxid_9", 0), 5 + (4 - 2));
    EXPECT_EQ(store().getInt("vip_level", 0), 4);
    u.setVIP(99);  // past the table: its top level
    EXPECT_EQ(u.getVIP(), 5);
    // A negative level is ignored and the level stays at 5.
    u.setVIP(-3);
    EXPECT_EQ(u.getVIP(), 5);
}

TEST_F(UserDataModel, WithoutTheVipTableAHugeLevelIsBounded) {
    // The root has to change before the load, so that the model finds no tables and no VIP rows.
    engine::FileUtils::getInstance()->setResourceRoot(sourceDir() + "/no-such-dir");
    user().loadData();
    user().setVIP(2'000'000'000);
    // With no rows to give a top level the limit is 15, and the gift marks stop there too.
    EXPECT_EQ(user().getVIP(), 15);
    EXPECT_EQ(store().getInt("lingquVIP_15", 0), 1);
    EXPECT_EQ(store().getInt("lingquVIP_16", 0), 0);
}

TEST_F(UserDataModel, VipExperienceRaisesButNeverLowersTheLevel) {
    server.script("/zrelease/user/tongbunetdata.lua", support::ScriptedReply::json(R"({"result":{"status":1}})"));
    user().loadData();
    UserData& u = user();
    u.setUserID(42);
    // One diamond short of the 300 that the second level needs.
    u.jileizuanshi(299);
    EXPECT_EQ(u.getVIP(), 1);
    u.jileizuanshi(1);  // exactly the second row's threshold
    EXPECT_EQ(u.getVIP(), 2);
    EXPECT_EQ(store().getInt("jileivipzuanshi", 0), 300);
    u.setVIP(4);  // as the server gave it
    // The total becomes 400, and the level set by hand stays at 4.
    u.jileizuanshi(100);
    EXPECT_EQ(u.getVIP(), 4);
    ASSERT_TRUE(server.waitForRequests(4, 5));  // the time request and three reports
    const auto reports = requestsTo("/zrelease/user/tongbunetdata.lua");
    ASSERT_EQ(reports.size(), 3u);
    std::set<std::string> totals;  // requests run in parallel and may arrive in any order
    for (const support::RecordedRequest& r : reports) {
        EXPECT_EQ(r.field("userID"), "42");
        EXPECT_EQ(r.field("key"), "vipjinyan");
        totals.insert(r.field("value"));
    }
    // Each report carries the running total and not the amount added: 299, then 299 + 1, then 300
    // + 100.
    EXPECT_EQ(totals, (std::set<std::string>{"299", "300", "400"}));
}

TEST_F(UserDataModel, LoadGivesThreeStarsToPassedLevelsWithoutStars) {
    // Level 6 is the current one, so levels 1 to 5 count as passed. Level 2 keeps its single star,
    // 4 has a stored 0, and 1, 3 and 5 have no entry; those four get three stars. Levels 6 and 7
    // are not passed and stay at 0.
    store().setInt("guanka_th", 6);
    store().setInt("guanka_2", 1);
    store().setInt("guanka_4", 0);
    store().setInt("guanka_7", 0);
    user().loadData();
    EXPECT_EQ(user().getGuanKa(4), 3);
    EXPECT_EQ(store().getInt("guanka_4", 0), 3);
    EXPECT_EQ(user().getGuanKa(2), 1);
    EXPECT_EQ(user().getGuanKa(6), 0);
    EXPECT_EQ(user().getGuanKa(7), 0);
    EXPECT_EQ(user().getYiyouStarnum(), 3 + 1 + 3 + 3 + 3);
    EXPECT_EQ(user().getDangQianGuan(), 6);
}

TEST_F(UserDataModel, ItemsKitchenwareAndIngredientsByTheirRules) {
    user().loadData();
    UserData& u = user();
    u.setGameDaoJuNum(2, -10);
    EXPECT_EQ(u.getGameDaoJuNum(2), 0);
    // There is no item 8, so the call changes nothing and the count reads 0.
    u.setGameDaoJuNum(8, 5);
    EXPECT_EQ(u.getGameDaoJuNum(8), 0);
    u.setChuJuLevel(3, -2);
    EXPECT_EQ(u.getChuJuLevel(3), -2);  // no floor
    u.setChuJuLevel(4, 12);
    EXPECT_EQ(u.getDaoJuPinZhi(4), 3);
    // The sum takes the negative level as it is: -2 + 12 = 10.
    EXPECT_EQ(u.getChuJuTotalLevel(), 10);
    u.setChuJuLevel(15, 1);
    EXPECT_EQ(u.getChuJuLevel(15), 0);
    // Ingredient stock has no floor, unlike items and money: 40 - 60 gives -20, in the store as
    // well.
    u.setCailiaoNum(6, -60);
    EXPECT_EQ(u.getCailiaoData()[6].num, -20);
    EXPECT_EQ(store().getInt("shicai6", 0), -20);
}

TEST_F(UserDataModel, NewAccountResetKeepsNothingOfTheOldPlayer) {
    // Set before the load, this gives levels 1 to 4 three stars each, so the reset has stars to
    // remove.
    store().setInt("guanka_th", 5);
    user().loadData();
    UserData& u = user();
    u.setJinBi(900);
    u.setTiLi(-20);
    u.setGameDaoJuNum(3, 4);
    u.setChuJuLevel(2, 7);
    u.setZhuangShi(2, 2002);
    u.addProp(2002, 1);
    u.setDiTuBaoXiangState(0, 1);
    store().setInt("normalGuide_3", 1);
    u.clearGameData();
    EXPECT_EQ(u.getTiLi(), 30);
    EXPECT_EQ(u.getJinBi(), 0);
    // A reset account starts with 10 diamonds, while a load from an empty store gives 0.
    EXPECT_EQ(u.getZuanShi(), 10);
    EXPECT_EQ(u.getGameDaoJuNum(3), 0);
    EXPECT_EQ(u.getGameDaoJuNum(1), 1);
    EXPECT_EQ(u.getChuJuLevel(2), 0);
    EXPECT_EQ(u.getZhuangShi(2), 0);
    EXPECT_EQ(u.getZhuangshiHuoDeTime(2002), 0);
    EXPECT_EQ(u.getGuanKaTh(), 1);
    EXPECT_EQ(u.getGuanKa(3), 0);
    // The default of -1 tells a written 0 from a missing key, so the reset has to write the zeros.
    EXPECT_EQ(store().getInt("normalGuide_3", -1), 0);
    EXPECT_EQ(store().getInt("baoxiang_1zt", -1), 0);
}

TEST_F(UserDataModel, ClosingTimeCountsDownOnTheDeviceClock) {
    user().loadData();
    const int now = static_cast<int>(clock().seconds());
    EXPECT_EQ(user().getDaYangTime(), 0);
    // The second argument is the start time. The getter works out the rest from the device clock:
    // 300 - 100 = 200, and 0 once 600 seconds have passed.
    user().setDaYangTime(300, now);
    clock().advance(100);
    EXPECT_EQ(user().getDaYangTime(), 200);
    clock().advance(500);
    EXPECT_EQ(user().getDaYangTime(), 0);
    user().setDaYangTime(0, 0);
    // With a default of true, this passes only if false was really written.
    EXPECT_FALSE(store().getBool("dayang_is", true));
}

TEST_F(UserDataModel, TheAppstoreEditionReadsItsOwnDailyRechargeTiers) {
    // The channel must be set before the load, which fills the tiers. Both editions have three, so
    // only the contents tell them apart.
    VersionManager::ChannelName = "appstore";
    user().loadData();
    ASSERT_EQ(user().getEverydayPayData().size(), 3u);
    EXPECT_EQ(user().getEverydayPayData()[0].wuping, 5004);
    EXPECT_EQ(user().getEverydayPayData()[2].needpay, 98);
    // The pairs are reward id and count as addProp takes them: 20000 coins, 30 diamonds,
    // decoration 2010 for 7 days and 20 units of ingredient 3.
    EXPECT_EQ(user().getEverydayPayData()[2].content, "9,20000;10,30;2010,7;1003,20");
    // -1 and 3 lie just outside the tiers 0 to 2 and read as 0.
    EXPECT_EQ(user().getmrczzt(-1), 0);
    EXPECT_EQ(user().getmrczzt(3), 0);
}

}  // namespace
