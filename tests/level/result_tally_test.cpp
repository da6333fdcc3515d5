// The result screen's tally: what a result credits, when, and the steps it counts through.
#include <vector>

#include "result_fixture.h"

namespace {

// Each test opens a result page through the hub, toShibai for a loss and toChengGong for a win,
// then steps frames until the tally reaches the point it wants to check. What it reads is the
// player model, the tally's own state and bonus, and the text and visibility of the widgets. The
// tests that loop over cases take the page down at the end of each round, so the next round starts
// with a fresh result and tally.
class ResultTallyTest : public ResultFixture {};

struct TallyCase {
    int coins, served, unhappy, vip;
    // The total is the coins plus 100 for each customer served, less 100 for each unhappy one, and
    // not below zero: 500 + 300 - 100 = 700, while 50 + 100 - 400 = -250 becomes 0. The bonus is
    // the extra from the VIP factor with the fraction dropped: 1277 * 1.2 = 1532.4, so 1532 - 1277
    // = 255.
    int total, bonus;
};

// Runs a lost result to its buttons, checking every frame that nothing is credited before the
// leave button shows.
TEST_F(ResultTallyTest, ALossCreditsTheTotalAndTheVipBonusWithItemSevenOnlyAtTheEnd) {
    const TallyCase cases[] = {
        {500, 3, 1, 0, 700, 0},
        {50, 1, 4, 3, 0, 0},        // more unhappy than satisfied, few coins: nothing, not less
        {1000, 2, 2, 1, 1000, 0},   // VIP 1 has no bonus step
        {1000, 0, 0, 2, 1000, 200}, // "viptq_2" 1.2
        {1000, 0, 0, 3, 1000, 300}, // "viptq_2" 1.3
        {777, 5, 0, 2, 1277, 255},  // whole part of 1277 * 1.2 - 1277
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "coins " << c.coins << " vip " << c.vip);
        // This stores 100 whatever the case before credited, which the comparisons with 100 below
        // rely on.
        user()->setJinBi(100);
        setVip(c.vip);
        // Items and stamina are not reset between cases, so the checks compare with the values
        // read here.
        const int items = user()->getGameDaoJuNum(7);
        const int tili = user()->getTiLi();
        hub->toShibai(0, c.coins, c.served, c.unhappy, 4, 1);
        bool early = false;
        ASSERT_TRUE(runUntil([&] {
            // The button is read before the coins in the same frame, so a credit in the very frame
            // that shows the button still counts as on time.
            const bool shown = widget("Button_14_guanbi")->isVisible();
            if (!shown && user()->getJinBi() != 100) early = true;
            return shown;
        }));
        EXPECT_FALSE(early) << "credited before the tally ended";
        EXPECT_EQ(user()->getJinBi(), 100 + c.total + c.bonus);
        EXPECT_EQ(user()->getGameDaoJuNum(7), items + 1);
        EXPECT_EQ(user()->getTiLi(), tili) << "a loss gives no stamina";
        EXPECT_EQ(result()->getTally().getBonus(), c.bonus);
        EXPECT_EQ(text("AtlasLabel_16_jinbi3"), std::to_string(c.total));
        EXPECT_EQ(widget("AtlasLabel_vipjiacheng")->isVisible(), c.vip >= 2);
        if (c.vip >= 2) {
            // The ';' is part of the label's string, so comparing with the bare number would fail.
            EXPECT_EQ(text("AtlasLabel_vipjiacheng"), ";" + std::to_string(c.bonus));
        }
        EXPECT_TRUE(widget("Button_17_congwan")->isVisible());
        result()->removeFromParent();
    }
}

TEST_F(ResultTallyTest, VipOneWaitsWhereVipTwoCountsItsBonus) {
    // VIP 2 and 3 pass through states 3 and 4 where the lower ranks pass through 5; all four runs
    // end in state 6.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {0, 1, 2, 5, 6}},
        {1, {0, 1, 2, 5, 6}},
        {2, {0, 1, 2, 3, 4, 6}},
        {3, {0, 1, 2, 3, 4, 6}},
    };
    for (const auto& [vip, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << vip);
        setVip(vip);
        hub->toShibai(0, 300, 2, 1, 4, 1);
        std::vector<int> states;
        // The return value is not asserted: a tally that never gets to state 6 leaves a different
        // list, which the comparison below reports.
        runUntil([&] {
            const GameOverLayerTally& tally = result()->getTally();
            // A state lasts many frames, so it is recorded only when it differs from the last one.
            if (states.empty() || states.back() != tally.getState()) states.push_back(tally.getState());
            // Not running is not enough to stop on, because a tally that has yet to start is not
            // running either.
            return !tally.isRunning() && tally.getState() == 6;
        });
        EXPECT_EQ(states, expected);
        result()->removeFromParent();
    }
}

TEST_F(ResultTallyTest, TheFiguresCountUpAndFlyIntoTheTotal) {
    hub->toShibai(0, 240, 3, 1, 9, 2);
    EXPECT_EQ(text("AtlasLabel_mys01"), "3");
    EXPECT_EQ(text("AtlasLabel_bmys01"), "1");
    EXPECT_EQ(text("AtlasLabel_14_guanshu"), "9");
    EXPECT_FALSE(widget("Image_sljb01")->isVisible());
    // The wait has to land between the coin image showing and the count ending, or the checks on
    // the unfinished figure fail.
    stepFrames(40);  // the coin image has popped and the coins are counting
    EXPECT_TRUE(widget("Image_sljb01")->isVisible());
    const std::string counting = text("AtlasLabel_sljb02");
    EXPECT_NE(counting, ";240");
    EXPECT_EQ(counting.front(), ';');
    ASSERT_TRUE(runToButtons());
    EXPECT_EQ(text("AtlasLabel_sljb02"), ";240");
    EXPECT_EQ(text("AtlasLabel_myb01"), ";300");
    EXPECT_EQ(text("AtlasLabel_bmyb01"), "<100");
    // 240 + 300 - 100 = 440, held both as the label's tag and as its text.
    EXPECT_EQ(widget("AtlasLabel_16_jinbi3")->getTag(), 440);
    EXPECT_EQ(text("AtlasLabel_16_jinbi3"), "440");
}

TEST_F(ResultTallyTest, ALostResultNamesItsFailureAndMarksTheUpgradePopup) {
    user()->setDangQianGuan(12);
    // The last argument, 2, goes with the text expected below, "shibai_type_2".
    hub->toShibai(0, 100, 1, 0, 12, 2);
    const std::string expected =
        Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", "shibai_type_2", "name");
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(result(), "Label_tiaojian")->getString(), expected);
    EXPECT_TRUE(user()->getShengJiTanChu());
    // Comparing the whole list also fails the test if a second event was reported.
    EXPECT_EQ(calls, std::vector<std::string>{"fail guan_12"});
    bool sound = false;
    for (const auto& e : engine::Audio::getInstance()->getPlayedEffects()) sound |= e.file == "sounds2/shibai.ogg";
    EXPECT_TRUE(sound);
}

TEST_F(ResultTallyTest, AWinLightsItsStarsAddsItsStaminaAndEndsOnTheButtons) {
    user()->setDangQianGuan(5);
    // Set beforehand, so that finding it false below shows that the win cleared it.
    user()->setShengJiTanChu(true);
    user()->setTiLi(-25);  // 30 - 25 = 5 left
    hub->toChengGong(1, 2, 400, 2, 0, 5, 3);
    // No frame has run yet: a win gives its stamina, 5 + 3 = 8, when the page opens, whereas a
    // loss credits its coins only at the end.
    EXPECT_EQ(user()->getTiLi(), 8);
    EXPECT_EQ(text("AtlasLabel_16_zuanshi"), "3");
    EXPECT_EQ(text("AtlasLabel_17_tili"), "8:30");
    EXPECT_FALSE(user()->getShengJiTanChu());
    EXPECT_EQ(calls, std::vector<std::string>{"finish guan_5"});
    auto* mark = engine::ui::seekWidget<engine::ui::CheckBox>(result(), "CheckBox_bxzb");
    EXPECT_TRUE(mark->isSelected());
    EXPECT_TRUE(widget("Label_sanxingkq")->isVisible()) << "two stars: three would open the chest";

    ASSERT_TRUE(runUntil([this] { return widget("Image_xx01")->isVisible(); }));
    EXPECT_FALSE(widget("Image_xx02")->isVisible());
    EXPECT_FALSE(result()->getTally().isRunning()) << "the tally waits for the last star";
    ASSERT_TRUE(runUntil([this] { return widget("Image_xx02")->isVisible(); }));
    // The tally is already running in the frame where the second and last star is first seen.
    EXPECT_TRUE(result()->getTally().isRunning());
    ASSERT_TRUE(runToButtons());
    EXPECT_FALSE(widget("Image_xx03")->isVisible());
    EXPECT_TRUE(widget("Button_16_next")->isVisible());
    EXPECT_TRUE(widget("Button_16_congwan")->isVisible());
    EXPECT_FALSE(widget("Panel_zedang")->isVisible());
}

}  // namespace
