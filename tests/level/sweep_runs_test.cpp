// The sweep of a three-star level: its runs drawn with a fixed seed, credited when drawn, the
// reveal, skipping it, the VIP notice and the stamina it takes.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/ui/widgets/Text.h"
#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;

namespace {

// One run as drawn independently with the C library's generator of the same sequence.
pauserules::SaoDangRun expectedRun(int p1, int p2, int least, int most) {
    pauserules::SaoDangRun run;
    // The four draws must stay in this order, since each one uses up the next number of the
    // sequence. With p1 140 and p2 200 the floor is 84 and the width 116, so gold runs from 84 to
    // 199.
    run.gold = 3 * p1 / 5 + static_cast<int>(lrand48() % (p2 - 3 * p1 / 5));
    // The + 1 makes most reachable: 1 and 3 give 1, 2 or 3.
    run.amount = least + static_cast<int>(lrand48() % (most - least + 1));
    // Three of the ten remainders give the bonus item.
    run.bonusItem = lrand48() % 10 < 3;
    // Remainders 0 to 9 become ingredient ids 3 to 12.
    run.shiCaiID = static_cast<int>(lrand48() % 10) + 3;
    return run;
}

TEST(SweepRules, RangeReadsTwoNumbersOrFallsBackToOneToTen) {
    EXPECT_EQ(pauserules::saoDangRange("2,7"), std::make_pair(2, 7));
    // Anything other than exactly two numbers falls back, so a single 5 and a list of three both
    // give 1 to 10.
    for (const char* text : {"", "0", "5", "1,2,3"}) EXPECT_EQ(pauserules::saoDangRange(text), std::make_pair(1, 10)) << text;
}

// Whole fives are counted: 29 gives 5 and 4 gives 0, while 35 would give 7 and is cut to 6.
TEST(SweepRules, CountIsStaminaOverFiveAtMostSix) {
    EXPECT_EQ(pauserules::saoDangCount(29), 5);
    EXPECT_EQ(pauserules::saoDangCount(35), 6);
    EXPECT_EQ(pauserules::saoDangCount(100), 6);
    EXPECT_EQ(pauserules::saoDangCount(4), 0);
}

// A run must use four numbers even when a range is empty, so that the runs after it keep their
// place in the sequence. The counting source shows this as 4 draws, then 8.
TEST(SweepRules, BrokenTablesDrawStillButGiveTheirFloor) {
    int draws = 0;
    engine::Random::setSource([&draws] { return ++draws * 7919L; });
    // The gold floor is 3 * 100 / 5 = 60 and p2 is also 60, so the width is 0. The amount range 5
    // to 2 is reversed. Both results stay at their lower end.
    const pauserules::SaoDangRun flat = pauserules::drawSaoDangRun(100, 60, 5, 2);
    EXPECT_EQ(flat.gold, 60);
    EXPECT_EQ(flat.amount, 5);
    EXPECT_EQ(draws, 4);
    // Here p2 lies below the floor, a width of -50, and the gold is still 60.
    const pauserules::SaoDangRun below = pauserules::drawSaoDangRun(100, 10, 3, 3);
    EXPECT_EQ(below.gold, 60);
    EXPECT_EQ(below.amount, 3);
    EXPECT_EQ(draws, 8);
    // The source holds a reference to the local draws, so it must be cleared before the test
    // returns.
    engine::Random::setSource({});
}

class SweepRuns : public PauseFixture {
protected:
    static constexpr long kSeed = 20240611;

    // Prepares level 4 with three stars and VIP level 1, which the multiple sweep needs, then
    // opens the level's page. The calls made while opening are dropped.
    void SetUp() override {
        PauseFixture::SetUp();
        user()->setVIPLevel(1);
        user()->setGuanKa(4, 3);
        user()->setDangQianGuan(4);
        hub->toGameShuoMing(4);
        run(0.4f);
        takeCalls();
    }
    // Button 1 sweeps once and button 2 sweeps as often as the stamina allows, up to six times.
    engine::ui::Widget* sweepButton(int n) const {
        return engine::ui::seekWidgetByName(w(14, "Panel_kstj02"), "Button_14_sd" + std::to_string(n));
    }
    // Rows are tagged from 1 while the runs are indexed from 0, so row j shows run j - 1.
    engine::ui::Widget* row(int j) const {
        return static_cast<engine::ui::Widget*>(w(13, "ScrollView_sd01")->getChildByTag(j));
    }
    std::string gold(int j) const {
        return static_cast<engine::ui::TextAtlas*>(engine::ui::getChildWidgetByName(
                                                       engine::ui::getChildWidgetByName(row(j), "Image_sdsc01"), "AtlasLabel_sl01"))
            ->getString();
    }
    // The amount's label has the same name as the gold's, so it has to be looked up inside
    // Image_sdsc03 to avoid reading the gold.
    std::string amount(int j) const {
        engine::ui::Widget* picture =
            engine::ui::getChildWidgetByName(engine::ui::getChildWidgetByName(row(j), "Image_sdsc01"), "Image_sdsc03");
        return static_cast<engine::ui::TextAtlas*>(engine::ui::getChildWidgetByName(picture, "AtlasLabel_sl01"))->getString();
    }
    // Runs frames until the reveal is over (at most seconds).
    bool revealEnds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // The step and the running flag must both show the end. Testing before stepping lets a
            // reveal that is already over return without another frame.
            if (pause->getSaoDangStep() == -1 && !pause->isSaoDangRunning()) return true;
            director()->step(kFrame);
        }
        return false;
    }
};

// Seeds the game's generator just before the tap, then replays the same sequence through the C
// library and compares run by run. The figures taken before the tap serve as the base for the
// expected totals.
TEST_F(SweepRuns, SixRunsAreDrawnInOrderAndCreditedAtOnce) {
    setTili(30);
    const int coins = user()->getJinBi();
    const int items = user()->getGameDaoJuNum(7);
    std::array<int, 13> stock{};
    for (int id = 0; id < 13; ++id) stock[id] = user()->getCailiaoData()[id].num;

    engine::Random::seed(kSeed);
    tap(sweepButton(2));
    EXPECT_EQ(user()->getTiLi(), 0);
    EXPECT_EQ(pause->getSaoDangCount(), 6);
    EXPECT_EQ(pause->getIndex(), 13);

    // Restarts the C library's sequence from the same seed, so its first four numbers belong to
    // the first run.
    srand48(kSeed);
    int goldSum = 0;
    int bonus = 0;
    for (int j = 0; j < 6; ++j) {
        const pauserules::SaoDangRun want = expectedRun(140, 200, 1, 3);
        const pauserules::SaoDangRun& got = pause->getSaoDangRuns()[j];
        EXPECT_EQ(got.gold, want.gold) << j;
        EXPECT_EQ(got.amount, want.amount) << j;
        EXPECT_EQ(got.bonusItem, want.bonusItem) << j;
        EXPECT_EQ(got.shiCaiID, want.shiCaiID) << j;
        goldSum += want.gold;
        bonus += want.bonusItem;
        // Two runs may draw the same ingredient, so the amounts are added up per id.
        stock[want.shiCaiID] += want.amount;
    }
    // Called before and after the reveal, to show that the reveal itself credits nothing more.
    const auto credited = [&] {
        EXPECT_EQ(user()->getJinBi(), coins + goldSum);
        EXPECT_EQ(user()->getGameDaoJuNum(7), items + bonus);
        for (int id = 3; id <= 12; ++id) EXPECT_EQ(user()->getCailiaoData()[id].num, stock[id]) << id;
    };
    credited();

    ASSERT_TRUE(revealEnds(20));
    for (int j = 1; j <= 6; ++j) {
        EXPECT_TRUE(row(j)->isVisible()) << j;
        EXPECT_EQ(gold(j), ";" + std::to_string(pause->getSaoDangRuns()[j - 1].gold)) << j;
        EXPECT_EQ(amount(j), ";" + std::to_string(pause->getSaoDangRuns()[j - 1].amount)) << j;
        EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(row(j), "Label_sds01")->getString(), "第" + std::to_string(j) + "战");
    }
    credited();
    // Id 1 is outside the drawn range of 3 to 12, so its stock must be what it was before the
    // sweep.
    EXPECT_EQ(user()->getCailiaoData()[1].num, stock[1]);
}

TEST_F(SweepRuns, ARevealShowsEachRunCountingUpForOneSecond) {
    setTili(10);
    tap(sweepButton(1));
    run(0.35f);  // the page pops in
    EXPECT_EQ(pause->getSaoDangStep(), 1);
    run(0.4f);  // the row's pulse, then part of its count-up
    const std::string partial = gold(1);
    // About 0.75 seconds after the tap the number must still differ from the final gold; a further
    // second completes it and ends the reveal.
    EXPECT_NE(partial, ";" + std::to_string(pause->getSaoDangRuns()[0].gold));
    run(1.0f);
    EXPECT_EQ(gold(1), ";" + std::to_string(pause->getSaoDangRuns()[0].gold));
    EXPECT_EQ(pause->getSaoDangStep(), -1);
}

// The first close only cuts the reveal short: the page stays, all six rows appear and the coins do
// not change. The second close leaves the page and, with the game layer visible, asks for the map.
TEST_F(SweepRuns, CloseDuringTheRevealSkipsItAndEveryRunStaysCredited) {
    setTili(30);
    const int coins = user()->getJinBi();
    tap(sweepButton(2));
    const int credited = user()->getJinBi();
    EXPECT_GT(credited, coins);
    run(0.7f);
    ASSERT_TRUE(pause->isSaoDangRunning());
    tap(13, "Button_13_guanbi");
    EXPECT_TRUE(pause->isVisible());
    stepFrames(8);
    EXPECT_EQ(pause->getSaoDangStep(), -1);
    for (int j = 1; j <= 6; ++j) EXPECT_TRUE(row(j)->isVisible()) << j;
    EXPECT_EQ(user()->getJinBi(), credited);
    run(0.1f);
    host->gameLayerVisible = true;
    tap(13, "Button_13_guanbi");
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("map"));
}

TEST_F(SweepRuns, ClosingBeforeTheRevealLosesNoRun) {
    setTili(30);
    tap(sweepButton(2));
    const int credited = user()->getJinBi();
    // The handler is called directly, with no frames run here since the sweep tap. Removing the
    // node afterwards must not take back what was credited when the runs were drawn.
    pause->menuCallBack(w(13, "Button_13_guanbi"), engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(pause->isVisible());
    pause->removeFromParent();
    EXPECT_EQ(user()->getJinBi(), credited);
}

// One row of the stamina table, where left is stamina minus five per run: 29 pays for 5 runs and
// keeps 4, and 35 is held to 6 runs and keeps 5.
struct CountCase {
    int stamina;
    int runs;
    int left;
};

class SweepCounts : public SweepRuns, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SweepCounts, MultipleSweepTakesFivePerRun) {
    setTili(GetParam().stamina);
    tap(sweepButton(2));
    EXPECT_EQ(pause->getSaoDangCount(), GetParam().runs);
    EXPECT_EQ(user()->getTiLi(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Stamina, SweepCounts,
                         ::testing::Values(CountCase{29, 5, 4}, CountCase{35, 6, 5}, CountCase{5, 1, 0}));

// Four is one short of a single run, so both buttons ask for the top-up, take nothing and leave
// the page open.
TEST_F(SweepRuns, TooLittleStaminaOpensTheTopUp) {
    setTili(4);
    tap(sweepButton(1));
    tap(sweepButton(2));
    EXPECT_EQ(user()->getTiLi(), 4);
    EXPECT_EQ(pause->getIndex(), 14);
    EXPECT_THAT(takeCalls(), ElementsAre("tili", "tili"));
}

// Cancelling removes only the notice and returns to the page. Confirming closes both and asks for
// the shop. The refused sweep takes no stamina.
TEST_F(SweepRuns, BelowVipOneTheMultipleSweepShowsTheVipNoticeOverThePage) {
    user()->setVIPLevel(0);
    setTili(30);
    tap(sweepButton(2));
    EXPECT_TRUE(pause->page(11)->isVisible());
    EXPECT_TRUE(pause->page(14)->isVisible());
    EXPECT_EQ(user()->getTiLi(), 30);
    tap(11, "Button_11_quxiao");
    EXPECT_FALSE(pause->page(11)->isVisible());
    EXPECT_TRUE(pause->isVisible());
    tap(sweepButton(2));
    tap(11, "Button_11_queding");
    EXPECT_FALSE(pause->page(11)->isVisible());
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("shop"));
}

}  // namespace
