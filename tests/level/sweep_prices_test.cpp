// The restock page (10 diamonds for 10 units) and the time-up page (a revive for 38 diamonds,
// or a video on "appstore"; giving up leads to the failure screen).
#include <gmock/gmock.h>

#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;

namespace {

// Tests each diamond price from both sides, with one diamond too few and with exactly enough. A
// test sets the balance, opens the page through a helper that also drops the calls made by
// opening, presses a button and compares the balance, the page and the recorded calls. The calls
// are matched as a complete list in order, so an extra call or a changed order fails as well.
class SweepPrices : public PauseFixture {
protected:
    void restockPage(int id) {
        LevelHub::current()->toShiCaiBuZu(id, 0);
        run(1.1f);
        takeCalls();
    }
    // The five figures all differ, so a swapped pair would show in the kept data and in the call
    // that opens the failure screen.
    void timeUpPage() {
        hub->toShiJianDao(150, 9, 2, 4, 1);
        run(0.4f);
        takeCalls();
    }
};

TEST_F(SweepPrices, RestockWithNineDiamondsOpensTheDiamondOffer) {
    user()->setZuanShi(9);
    const int stock = user()->getCailiaoData()[6].num;
    restockPage(6);
    tap(19, "Button_19_quding");
    // A refused purchase takes no diamonds, adds no stock and leaves the page open beneath the
    // offer.
    EXPECT_EQ(user()->getZuanShi(), 9);
    EXPECT_EQ(user()->getCailiaoData()[6].num, stock);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("libao 2 1 0"));
}

TEST_F(SweepPrices, RestockWithTenDiamondsAddsTenUnitsAndResumes) {
    user()->setZuanShi(10);
    const int stock = user()->getCailiaoData()[6].num;
    restockPage(6);
    tap(19, "Button_19_quding");
    EXPECT_EQ(user()->getZuanShi(), 0);
    EXPECT_EQ(user()->getCailiaoData()[6].num, stock + 10);
    EXPECT_FALSE(pause->isVisible());
    // The stock is reported before the refresh, and the game is resumed last.
    EXPECT_THAT(takeCalls(), ElementsAre("shengjicishu 成功补充食材次数", "zuanshiuse daoju_buchongshicai",
                                         "restocked 6 10", "refresh", "pause 0"));
}

TEST_F(SweepPrices, TimeUpKeepsTheFiguresAndShowsTheDiamonds) {
    user()->setZuanShi(77);
    timeUpPage();
    EXPECT_EQ(pause->getIndex(), 15);
    EXPECT_EQ(pause->getShiJianDaoData(), (std::array<int, 5>{150, 9, 2, 4, 1}));
    EXPECT_EQ(atlas(pause->page(15), "AtlasLabel_15_zuanshi"), "77");
}

// One diamond below the price of 38 must not be spent, and the page stays open.
TEST_F(SweepPrices, ReviveWithThirtySevenDiamondsOpensTheDiamondOffer) {
    user()->setZuanShi(37);
    timeUpPage();
    tap(15, "Button_15_jixu");
    EXPECT_EQ(user()->getZuanShi(), 37);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("libao 2 1 0"));
}

TEST_F(SweepPrices, ReviveWithThirtyEightDiamondsRevivesAndLeavesNone) {
    user()->setZuanShi(38);
    timeUpPage();
    tap(15, "Button_15_jixu");
    EXPECT_EQ(user()->getZuanShi(), 0);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("zuanshiuse fuhuo", "fuhuo"));
}

TEST_F(SweepPrices, GivingUpDropsTheSignThenOpensTheFailureScreen) {
    timeUpPage();
    tap(15, "Button_15_guanbi");
    EXPECT_FALSE(pause->isVisible());
    // The sign call comes first, and the failure screen receives the same five figures that opened
    // the page.
    EXPECT_THAT(takeCalls(), ElementsAre("closed sign", "shibai 150 9 2 4 1"));
}

class SweepPricesAppstore : public SweepPrices {
protected:
    std::string channel() const override { return "appstore"; }
};

// 100 diamonds would cover the price of 38, yet on this channel the button starts the video and
// the balance stays as it is.
TEST_F(SweepPricesAppstore, ReviveOffersTheVideoWhateverTheDiamonds) {
    user()->setZuanShi(100);
    timeUpPage();
    tap(15, "Button_15_jixu");
    EXPECT_THAT(takeCalls(), ElementsAre("video"));
    ASSERT_TRUE(host->video);
    // The callback is taken out of the host before it is called, so the next press starts with an
    // empty place and sets its own. A failed video leaves the page open for another try.
    std::exchange(host->video, nullptr)(false);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("bubble 视频播放失败"));

    tap(15, "Button_15_jixu");
    // Only a video reported as played to success revives and closes the page.
    std::exchange(host->video, nullptr)(true);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(user()->getZuanShi(), 100);
    EXPECT_THAT(takeCalls(), ElementsAre("video", "fuhuo"));
}

}  // namespace
