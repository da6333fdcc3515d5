// The coin top-up screen: 50 diamonds for 80000 coins within the day's count, the diamond offer
// when diamonds are short, and the counters it shows.
#include "engine/base/RefPtr.h"
#include "game/offers/JingBibuzu.h"
#include "game/offers/TopUpRules.h"
#include "tests/offers/OffersFixture.h"

namespace {

// The purchase here is settled in the player model at the tap, so the tests check coins, diamonds
// and the day's count straight afterwards, with no request to answer.
class CoinTopUp : public OffersFixture {
protected:
    // Coins start at 100 in each test, so a credited pack shows as 100 + 80000 = 80100 and an
    // untouched purse as 100.
    JingBibuzu* open(int diamonds, int left) {
        user().setZuanShi(diamonds);
        user().setJinBi(100);
        user().setPurchasesLeft(kCoinPackItem, left);
        return show(JingBibuzu::create());
    }
};

TEST_F(CoinTopUp, FiftyDiamondsBuyEightyThousandCoinsAndLowerTheDaysCount) {
    JingBibuzu* screen = open(50, 1);
    EXPECT_EQ(textOf(screen, "AtlasLabel_gmjbs01"), "80000");
    EXPECT_EQ(textOf(screen, "Label_hfzss01"), "50");
    tap(w(screen, "Button_bxlq01"));
    EXPECT_EQ(user().getJinBi(), 80100);
    EXPECT_EQ(user().getZuanShi(), 0);
    // The default of -1 tells a stored count of 0 from a count that was never written.
    EXPECT_EQ(store().getInt("djgmsxid_9", -1), 0);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{bubbleOf("goumaichenggong")});
    // With the last purchase used, the label changes from the day's count to the words for a
    // reached limit.
    EXPECT_EQ(textOf(screen, "Label_jbgmcs01"), words::text("goumaicishudashangxian"));
    EXPECT_EQ(textOf(screen, "AtlasLabel_jinbi"), "80100");
    EXPECT_EQ(textOf(screen, "AtlasLabel_wjzssz01"), "0");
}

TEST_F(CoinTopUp, FortyNineDiamondsOpenTheDiamondOfferWhateverTheCount) {
    // Both counts give the same offer, so the diamonds are checked before the day's limit: with 49
    // diamonds and none left, the limit's bubble must not appear.
    for (const int left : {0, 1}) {
        JingBibuzu* screen = open(49, left);
        tap(w(screen, "Button_bxlq01"));
        EXPECT_EQ(takeCalls(), std::vector<std::string>{"createLiBao 2 1 0"}) << left << " left";
        EXPECT_EQ(user().getJinBi(), 100);
        EXPECT_EQ(user().getZuanShi(), 49);
        EXPECT_EQ(store().getInt("djgmsxid_9", -1), left);
        screen->removeFromParent();
    }
}

TEST_F(CoinTopUp, NoPurchaseLeftTodayChangesNothing) {
    // With 500 diamonds the price is no obstacle, so the day's count alone stops this purchase.
    JingBibuzu* screen = open(500, 0);
    tap(w(screen, "Button_bxlq01"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{bubbleOf("goumaicishudashangxian")});
    EXPECT_EQ(user().getJinBi(), 100);
    EXPECT_EQ(user().getZuanShi(), 500);
}

TEST_F(CoinTopUp, ShowsTheDaysCountAndClosesItself) {
    // The close button takes the screen out of the scene. This reference keeps it alive, so its
    // parent can still be read afterwards.
    const engine::RefPtr<JingBibuzu> screen(open(500, 3));
    EXPECT_EQ(textOf(screen.get(), "Label_jbgmcs01"), words::fill(words::text("jinrigoumaicishu"), {"3"}));
    screen->setQiPao();
    EXPECT_EQ(screen->getIndex(), 1);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{bubbleOf("jinbibuzu")});
    tap(w(screen.get(), "Button_guanbi01"));
    EXPECT_EQ(screen->getParent(), nullptr);
}

}  // namespace
