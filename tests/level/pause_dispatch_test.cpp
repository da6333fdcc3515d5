// The dialog host's dispatcher, driven by widget names as a player taps them.
#include <gmock/gmock.h>

#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One row of the dispatch table: the button tapped on a page, the exact host calls it must cause,
// in order, and whether the dialog host is still visible afterwards.
struct TapCase {
    int page;
    const char* button;
    std::vector<std::string> calls;
    bool staysVisible;
};

class PauseDispatchTest : public PauseFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PauseDispatchTest, TappedButtonRunsItsRow) {
    const TapCase& c = GetParam();
    // The level number that the "shuoming 7" row expects back.
    user()->setDangQianGuan(7);
    hub->toPause(c.page);
    run(1.2f);
    // Drops whatever was recorded while the page opened, so the comparison holds the tap's calls
    // alone.
    takeCalls();
    tap(c.page, c.button);
    EXPECT_EQ(takeCalls(), c.calls) << c.button;
    EXPECT_EQ(pause->isVisible(), c.staysVisible) << c.button;
}

// An empty list means that the button closes the page without calling the host. Only Button_guaji
// leaves the dialog host visible.
INSTANTIATE_TEST_SUITE_P(
    Pages, PauseDispatchTest,
    ::testing::Values(TapCase{1, "Button_jixuyouxi", {"pause 0"}, false}, TapCase{1, "Button_guanbi", {"pause 0"}, false},
                      TapCase{1, "Button_tuichu", {"map"}, false}, TapCase{1, "Button_guaji", {"shuoming 7"}, true},
                      TapCase{2, "Button_2_tuichu", {"begin"}, false},
                      TapCase{2, "Button_shezhi_guanbi", {"map avatar"}, false},
                      TapCase{3, "Button_guanyu_guanbi", {}, false}, TapCase{18, "Button_18_guanbi", {}, false},
                      TapCase{19, "Button_19_guanbi", {"pause 0"}, false}));

using PauseDispatch = PauseFixture;

TEST_F(PauseDispatch, QuitLeavesTheLevelUnresumed) {
    // Set to true first, so that the false read below can only come from quitting.
    user()->setGameStart(true);
    hub->toPause(1);
    run(0.5f);
    tap(1, "Button_tuichu");
    EXPECT_FALSE(user()->getGameStart());
    // The match is exact, so a "pause 0" next to "map" would fail: quitting must not resume the
    // level.
    EXPECT_THAT(takeCalls(), ElementsAre("map"));
}

TEST_F(PauseDispatch, AboutOpensPageThreeAndItsCloseHidesTheWholeHost) {
    hub->toPause(2);
    run(0.5f);
    tap(2, "Button_shezhi_guanyu");
    EXPECT_EQ(pause->getIndex(), 3);
    EXPECT_TRUE(pause->page(3)->isVisible());
    EXPECT_FALSE(pause->page(2)->isVisible());
    tap(3, "Button_guanyu_guanbi");
    EXPECT_FALSE(pause->isVisible());
    // Closing hides the host but does not reset its index, so an index alone does not tell that a
    // page is showing.
    EXPECT_EQ(pause->getIndex(), 3);
}

TEST_F(PauseDispatch, IdlePageButtonsServeOnlyCallersThatPassThem) {
    hub->toPause(5);
    run(0.5f);
    // The tap does nothing on this page, while the same widget passed straight to menuCallBack
    // acts. The row therefore exists in the table, but the page does not route its touches there.
    tap(5, "Button_guaji_queding");
    EXPECT_TRUE(pause->isVisible());
    EXPECT_THAT(takeCalls(), IsEmpty());

    pause->menuCallBack(w(5, "Button_guaji_queding"), engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), ElementsAre("guaji 0"));

    hub->toPause(5);
    // Cancelling hides the host too, but makes no "guaji" call.
    pause->menuCallBack(w(5, "Button_guaji_quxiao"), engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(PauseDispatch, OnlyTheEndOfATouchOnAKnownNameActs) {
    hub->toPause(1);
    run(0.5f);
    pause->menuCallBack(w(1, "Button_guanbi"), engine::ui::TouchEventType::Began);
    EXPECT_TRUE(pause->isVisible());
    // A widget of a name the table does not hold does nothing.
    pause->menuCallBack(w(1, "CheckBox_yinyue"), engine::ui::TouchEventType::Ended);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(PauseDispatch, EveryTapPlaysTheClick) {
    // The click counter is static and outlives a test, so only its growth is compared.
    const int before = MusicManage::m_anjiannum;
    hub->toPause(1);
    run(0.5f);
    tap(1, "Button_jixuyouxi");
    EXPECT_EQ(MusicManage::m_anjiannum, before + 1);
}

}  // namespace
