// The item shop's purchases and limits on the player model, and where a page's cells go.
#include "game/shell/SXmlManage.h"
#include "game/shop/ShopRules.h"
#include "tests/shop/shop_fixture.h"

namespace {

using shoprules::Kind;
using shoprules::Outcome;

// Checks the shop's purchase rules straight on the player model, without opening the shop screen.
// Each test sets diamonds, stock and daily counts, calls a rule and compares both the returned
// outcome and what was charged or credited. The model lives on between calls, so later lines of a
// test build on the balances left by earlier ones. The last tests read the real tables and check
// the cell positions worked out for a page.
class ShopRules : public ShopFixture {
protected:
    // Row 9 is limited per day (the second value is 1), costs 50 diamonds and brings 10000 coins.
    static propData coinPack() { return {9, 1, 50, 1, 10000, "", "", ""}; }
    // An unlimited row: the second value is 0, so no daily count applies. It costs 20 diamonds.
    static propData item(int id) { return {id, 0, 20, 1, 0, "", "", ""}; }
};

// The maximum is worked out before the purchase and is the daily count left. Three packs bring 3 *
// 10000 coins, cost 3 * 50 diamonds and lower the stored count from 3 to 0. The fourth is refused
// for the limit, though 350 diamonds would pay for it.
TEST_F(ShopRules, ThreeCoinPacksAddTheirCoinsAndTakeThreeFromTheDailyCount) {
    user().setZuanShi(500);
    user().setJinBi(100);
    user().setPurchasesLeft(9, 3);
    // Without a row there is no daily count to read, so an item falls back to 99.
    EXPECT_EQ(shoprules::buyMax(Kind::Item, nullptr), 99);
    const propData pack = coinPack();
    EXPECT_EQ(shoprules::buyMax(Kind::Item, &pack), 3);
    EXPECT_EQ(shoprules::buyProp(user(), pack, 3), Outcome::Bought);
    EXPECT_EQ(user().getJinBi(), 100 + 30000);
    EXPECT_EQ(user().getZuanShi(), 500 - 3 * 50);
    EXPECT_EQ(store().getInt("djgmsxid_9", -1), 0);
    EXPECT_TRUE(shoprules::limitUsedUp(pack));
    EXPECT_EQ(shoprules::buyProp(user(), pack, 1), Outcome::LimitReached) << "nothing more today";
    EXPECT_EQ(user().getZuanShi(), 350);
}

TEST_F(ShopRules, EveryLimitedRowTakesItsOwnDailyCountAsTheMaximum) {
    user().setPurchasesLeft(5, 2);
    user().setPurchasesLeft(7, 4);
    const propData stamina{5, 1, 30, 1, 0, "", "", ""};
    const propData seeds{7, 1, 2, 1, 0, "", "", ""};
    EXPECT_EQ(shoprules::buyMax(Kind::Item, &stamina), 2);
    EXPECT_EQ(shoprules::buyMax(Kind::Item, &seeds), 4);
    EXPECT_EQ(shoprules::buyMax(Kind::Ingredient, nullptr), 99);
    EXPECT_EQ(shoprules::buyMax(Kind::Decoration, nullptr), 1);
    // Stepping stops at the ends: up at the maximum given, down at 1, so a purchase of zero can't
    // be chosen.
    EXPECT_EQ(shoprules::countUp(2, 2), 2);
    EXPECT_EQ(shoprules::countUp(1, 99), 2);
    EXPECT_EQ(shoprules::countDown(1), 1);
    EXPECT_EQ(shoprules::countDown(5), 4);
}

TEST_F(ShopRules, TheItemCapLooksAtWhatIsHeldBeforeThePurchase) {
    user().setZuanShi(1000);
    // setGameDaoJuNum adds to the stock, so the difference is passed to arrive at exactly 98.
    user().setGameDaoJuNum(1, 98 - user().getGameDaoJuNum(1));
    // 98 is below the cap of 99, so all five are sold and the stock ends at 103. The cap stops a
    // new purchase, it doesn't cut down the amount.
    EXPECT_EQ(shoprules::buyProp(user(), item(1), 5), Outcome::Bought);
    EXPECT_EQ(user().getGameDaoJuNum(1), 103);
    EXPECT_EQ(user().getZuanShi(), 1000 - 100);

    user().setGameDaoJuNum(2, 99 - user().getGameDaoJuNum(2));
    EXPECT_EQ(shoprules::buyProp(user(), item(2), 1), Outcome::Full);
    EXPECT_EQ(user().getGameDaoJuNum(2), 99);
    EXPECT_EQ(user().getZuanShi(), 900) << "a full item charges nothing";
}

// The balance of 19 is short of each price: 20 for the item, 50 for the coin pack and 3 * 8 = 24
// for the tripe, of which two packs would still have been affordable. The daily count must also
// stay at 3.
TEST_F(ShopRules, TooFewDiamondsChargeAndCreditNothing) {
    user().setZuanShi(19);
    user().setPurchasesLeft(9, 3);
    const int itemsBefore = user().getGameDaoJuNum(1);
    EXPECT_EQ(shoprules::buyProp(user(), item(1), 1), Outcome::NoDiamonds);
    EXPECT_EQ(shoprules::buyProp(user(), coinPack(), 1), Outcome::NoDiamonds);
    const foodData tripe{1, 3, 8, 10, "", "", ""};
    EXPECT_EQ(shoprules::buyFood(user(), tripe, 3), Outcome::NoDiamonds);
    EXPECT_EQ(user().getGameDaoJuNum(1), itemsBefore);
    EXPECT_EQ(store().getInt("djgmsxid_9", -1), 3);
    EXPECT_EQ(user().getZuanShi(), 19);
}

// A pack holds 10 and costs 8 diamonds, so two packs add 20 and leave 100 - 16 = 84.
TEST_F(ShopRules, IngredientsComeInPacksUpToTheCap) {
    user().setZuanShi(100);
    const int before = user().getCailiaoData()[3].num;
    const foodData tripe{1, 3, 8, 10, "", "", ""};
    EXPECT_EQ(shoprules::buyFood(user(), tripe, 2), Outcome::Bought);
    EXPECT_EQ(user().getCailiaoData()[3].num, before + 20);
    EXPECT_EQ(user().getZuanShi(), 84);
    // setCailiaoNum adds as well, so the difference brings the stock to exactly 9999, where the
    // next pack is refused and not charged.
    user().setCailiaoNum(3, 9999 - user().getCailiaoData()[3].num);
    EXPECT_EQ(shoprules::buyFood(user(), tripe, 1), Outcome::Full);
    EXPECT_EQ(user().getZuanShi(), 84);
}

TEST_F(ShopRules, ADecorationBoughtForSevenDaysLastsSevenDays) {
    user().setZuanShi(100);
    const decorationData lantern{2001, 1, 60, 7, 120, "", "", "", ""};
    EXPECT_EQ(shoprules::buyDecoration(user(), lantern, 1), Outcome::Bought);
    EXPECT_EQ(user().getZuanShi(), 40);
    EXPECT_TRUE(user().isHuoDeGuoDeZhuangShi(2001));
    // The remaining time is read after this call and must be the full 7 * 86400 = 604800 s.
    user().initZhuangShiTime(2001);
    EXPECT_EQ(user().getZhuangshiTime(2001), 7 * 86400);
}

// The order of rows is part of the contract: the purchase from a running level picks its row by
// position, so moving rows in the table would sell a different item. The size is asserted first
// because the rows are then indexed.
TEST_F(ShopRules, TheShippedTablesAreReadInFileOrderAndDecorationsByDayGroup) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const std::vector<propData> props = shoprules::readProps(tables->createXml("xml/sdProp.xml"));
    ASSERT_GE(props.size(), 5u);
    EXPECT_EQ(props[0].id, 9);
    EXPECT_EQ(props[0].threegains, 10000);
    EXPECT_EQ(props[2].id, 1) << "the level's offers 2, 3 and 4 are items 1, 2 and 4";
    EXPECT_EQ(props[3].id, 2);
    EXPECT_EQ(props[4].id, 4);
    for (int group = 0; group < 3; ++group) {
        const auto rows = shoprules::readDecorations(tables->createXml("xml/sdDecoration.xml"), group);
        EXPECT_FALSE(rows.empty()) << "group " << group;
    }
    EXPECT_TRUE(shoprules::readDecorations(tables->createXml("xml/sdDecoration.xml"), 7).empty());
}

// Three cells need two rows, so the content is 208 high. That is 112 less than the view of 320,
// and each cell is shifted by the same -112: the first row lies at 158, the second at 54.
// Decorations use rows of 127 plus 45 extra, so four cells give 299 and a shift of -21.
TEST_F(ShopRules, CellsGoTwoToARowFromTheTopOfTheContent) {
    const shoprules::PageGrid items = shoprules::layoutPage(3, 320, false);
    EXPECT_FLOAT_EQ(items.contentHeight, 2 * 104);
    ASSERT_EQ(items.cells.size(), 3u);
    EXPECT_FLOAT_EQ(items.cells[0].x, 159);
    EXPECT_FLOAT_EQ(items.cells[1].x, 486);
    EXPECT_FLOAT_EQ(items.cells[0].y, 270 + (208 - 320));
    EXPECT_FLOAT_EQ(items.cells[2].y, 270 - 104 + (208 - 320));
    const shoprules::PageGrid decorations = shoprules::layoutPage(4, 320, true);
    EXPECT_FLOAT_EQ(decorations.contentHeight, 2 * 127 + 45);
    EXPECT_FLOAT_EQ(decorations.cells[3].y, 230 - 127 + (299 - 320));
    EXPECT_EQ(shoprules::layoutPage(25, 320, false).cells.size(), 25u) << "rows past twenty get cells too";
    EXPECT_TRUE(shoprules::layoutPage(0, 320, true).cells.empty());
}

}  // namespace
