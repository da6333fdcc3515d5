// The mystery market's rules: the refresh period on the server clock (and an interval of 0), the
// VIP gates of pages 2 and 3, the slot names a purchase sends, what a good costs and credits, and
// the shipped tables.
#include "game/shell/SXml.h"
#include "game/shell/SXmlManage.h"
#include "game/shop/ShenmiRules.h"
#include "tests/shop/shop_fixture.h"

namespace {

// Checks the market's rules without opening its screen: the clock arithmetic and slot names with
// literal values, the VIP gates with the shipped rows and small made-up ones, and sales on the
// fixture's player. A sale changes the balance and stock at once, so the expected sums run on from
// one sale to the next. The last test reads the shipped tables and compares each good with the
// table that owns it. Pages count from 0 here, but slots, goods types and row ids count from 1.
class ShenmiRules : public ShopFixture {};

TEST_F(ShenmiRules, PeriodAndCountdownOnTheServerClock) {
    struct Case {
        int now, interval;
        std::optional<int> period;
        int left;
    };
    // Period 93 starts at 93 x 10800 = 1004400, which leaves 4400 seconds. On the boundary itself
    // the new period begins with its full 10800. An empty optional keeps the case without periods
    // apart from the real period 0.
    const Case cases[] = {
        {1000000, 10800, 92, 4400},  // 92 × 10800 = 993600
        {0, 10800, 0, 10800},
        {10799, 10800, 0, 1},
        {10800, 10800, 1, 10800},
        {1000000, 0, std::nullopt, 0},  // no periods: nothing divides by 0
        {1000000, -60, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shenmirules::period(c.now, c.interval), c.period) << c.now << " / " << c.interval;
        EXPECT_EQ(shenmirules::secondsLeft(c.now, c.interval), c.left) << c.now << " / " << c.interval;
    }
    EXPECT_FALSE(shenmirules::refreshDue(1000000, 10800, 92));
    EXPECT_TRUE(shenmirules::refreshDue(1000000, 10800, 91));
    // A held period of 0 is simply another old period, so a refresh is due.
    EXPECT_TRUE(shenmirules::refreshDue(1000000, 10800, 0));
    EXPECT_FALSE(shenmirules::refreshDue(1000000, 0, 0)) << "without periods nothing is due";
}

TEST_F(ShenmiRules, VipGatesOfPagesTwoAndThree) {
    const std::vector<VIPData>& rows = user().getVipData();
    // Stops the test if the table did not load, since the cases below depend on its rows.
    ASSERT_GE(rows.size(), 5u);
    struct Case {
        int vip;
        bool page2, page3;
    };
    // The shipped table opens page 2 from VIP 3 and page 3 from VIP 5.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, true, false},
                          {4, true, false},  {5, true, true},   {6, false, false}};
    for (const Case& c : cases) {
        // The first page has no gate and is open even to VIP 6, which has no row. For the gated
        // pages a missing row means closed; it does not fall back to the top row.
        EXPECT_TRUE(shenmirules::vipAllows(0, c.vip, rows)) << c.vip;
        EXPECT_EQ(shenmirules::vipAllows(1, c.vip, rows), c.page2) << "VIP " << c.vip;
        EXPECT_EQ(shenmirules::vipAllows(2, c.vip, rows), c.page3) << "VIP " << c.vip;
    }
    // VIP 0 reads the row of VIP 1.
    std::vector<VIPData> open(1);
    // The shipped row of VIP 1 is closed, so only a made-up open row can show that VIP 0 reads it.
    // This field gates page index 1.
    open[0].viptq_7 = 1;
    EXPECT_TRUE(shenmirules::vipAllows(1, 0, open));
    EXPECT_FALSE(shenmirules::vipAllows(1, 0, {})) << "no rows open nothing";
    EXPECT_EQ(shenmirules::vipBubble(1), "xuyaovip3yishang");
    EXPECT_EQ(shenmirules::vipBubble(2), "xuyaovip5yishang");
}

TEST_F(ShenmiRules, SlotsAndTheirPurchaseNames) {
    struct Case {
        int page, slot;
        std::optional<int> at;
        const char* index;
    };
    // The position is page x 6 + slot - 1: page 1, slot 2 gives 7, and page 2, slot 6 gives 17.
    // The purchase name keeps the slot number and marks the page by no prefix, s or ss.
    const Case cases[] = {{0, 1, 0, "1"}, {0, 6, 5, "6"}, {1, 2, 7, "s2"}, {2, 6, 17, "ss6"}};
    for (const Case& c : cases) {
        EXPECT_EQ(shenmirules::slotOf(c.page, c.slot), c.at);
        EXPECT_EQ(shenmirules::indexParam(c.page, c.slot), c.index);
    }
    // Without a bounds check, page 0 with slot 7 would give position 6, the first slot of the next
    // page.
    for (const auto& [page, slot] : {std::pair{0, 0}, {0, 7}, {-1, 1}, {3, 1}})
        EXPECT_EQ(shenmirules::slotOf(page, slot), std::nullopt) << page << "," << slot;
}

TEST_F(ShenmiRules, ASaleChargesTheCurrencyShownAndCreditsTheGood) {
    user().setJinBi(1000);
    user().setZuanShi(100);
    // Stocks are read before the sales so that the checks do not depend on the starting numbers.
    const int shrimp = user().getKitchen().cailiao[4].num;
    const int item = user().getGameDaoJuNum(3);
    // The values are type, id, name, amount, coins and diamonds. Type 1 is an ingredient: 1000 -
    // 360 = 640 coins.
    shenmirules::sell(user(), {1, 4, "鲜虾", 20, 360, 0});
    EXPECT_EQ(user().getJinBi(), 640);
    EXPECT_EQ(user().getKitchen().cailiao[4].num, shrimp + 20);
    shenmirules::sell(user(), {2, 3, "时间沙漏", 2, 0, 25});
    EXPECT_EQ(user().getZuanShi(), 75);
    EXPECT_EQ(user().getGameDaoJuNum(3), item + 2);
    shenmirules::sell(user(), {3, 2004, "招财猫", 3, 0, 30});
    EXPECT_EQ(user().getZuanShi(), 45);
    EXPECT_TRUE(user().isHuoDeGuoDeZhuangShi(2004));
    // A bought decoration is obtained but not running, so it is started here before its time is
    // read.
    user().initZhuangShiTime(2004);
    EXPECT_EQ(user().getZhuangshiTime(2004), 3 * 86400) << "three days of the decoration";
    // A good priced in both currencies is sold for coins, as its cell shows and its check tests.
    shenmirules::sell(user(), {1, 9, "青菜", 30, 100, 7});
    // 640 - 100 = 540, and the 7 diamonds are not taken as well.
    EXPECT_EQ(user().getJinBi(), 540);
    EXPECT_EQ(user().getZuanShi(), 45);
    EXPECT_EQ(shenmirules::priceOf({1, 9, "", 1, 0, 0}).amount, 0) << "sold for neither";
}

TEST_F(ShenmiRules, ShippedTablesHoldSixGoodsOfTheirKindOnEachPage) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const SXml& items = tables->createXml("xml/daojubiao.xml");
    const SXml& looks = tables->createXml("xml/zhuangshi.xml");
    const SXml& ingredients = tables->createXml("xml/cailiao.xml");
    for (int page = 0; page < shenmirules::kPages; ++page) {
        const auto goods = shenmirules::readPage(tables->createXml(shenmirules::tableName(page)));
        EXPECT_GE(goods.size(), 6u) << "page " << page + 1;
        // The rows come in rising id order, so a counter beside them finds a gap or a start other
        // than 1.
        int expectedId = 1;
        for (const auto& [id, g] : goods) {
            EXPECT_EQ(id, expectedId++) << "ids 1 to n, as the server draws them";
            EXPECT_EQ(g.type, page + 1) << "page " << page + 1 << " row " << id;
            EXPECT_GT(g.num, 0);
            EXPECT_GT(shenmirules::priceOf(g).amount, 0);
            EXPECT_FALSE(g.jinbi > 0 && g.zuanshi > 0) << "one currency a good";
            // The type decides which table the id refers to. Comparing the names catches a row
            // whose id points at another good.
            const SXml& owner = g.type == 1 ? ingredients : g.type == 2 ? items : looks;
            EXPECT_EQ(owner.getStringFoyID(g.propid, "name", ""), g.name) << "page " << page + 1 << " row " << id;
        }
    }
}

}  // namespace
