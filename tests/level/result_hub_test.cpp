// The hub's result operations and the result screen's ways out: the map, the replay through the
// level description, and the recommended-download popup after every third failure.
#include <string>
#include <vector>

#include "tests/support/ModelEdit.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameMenu.h"
#include "game/shell/GameTools.h"
#include "result_fixture.h"

namespace {

// Calls the hub's win and failure operations and checks the result screen they put on the hub and
// where its buttons lead. Normally the fixture's recording host turns each exit into a string in
// calls; tests that clear the host look at the hub's own map, pause layer and bubble instead. The
// leave and replay buttons appear only after the tally, so a test runs to them before tapping. The
// failure count behind the download popup is kept in the user data and carries over from one
// result to the next.
class ResultHubTest : public ResultFixture {};

TEST_F(ResultHubTest, AWinMarksItsGuideDoneAndReplacesAnEarlierResult) {
    user()->setDangQianGuan(3);
    hub->toChengGong(0, 1, 100, 1, 0, 3, 0);
    hub->toChengGong(1, 2, 100, 1, 0, 3, 0);
    EXPECT_EQ(store()->getInt("normalGuide_3", 0), 1);
    // The second win removed the first one's screen, so its 2 stars are the ones read below.
    ASSERT_EQ(results(), 1);
    EXPECT_EQ(result()->getName(), GameOverLayer::kName);
    EXPECT_EQ(result()->getLocalZOrder(), 4);
    EXPECT_EQ(result()->getXingJi(), 2);

    hub->toShibai(0, 100, 1, 0, 3, 1);
    // A failure does not replace the win's screen but joins it, and result() picks the one added
    // last.
    ASSERT_EQ(results(), 2);
    EXPECT_EQ(result()->getLocalZOrder(), 4);
    EXPECT_FALSE(result()->isChengGong());
}

TEST_F(ResultHubTest, EachButtonLeavesToTheMapOrToTheLevelDescription) {
    // The replay button has a different name on each outcome: Button_16_congwan after a win,
    // Button_17_congwan after a failure.
    const struct {
        bool won;
        const char* button;
        const char* call;
    } cases[] = {
        {true, "Button_14_guanbi", "map"},
        {true, "Button_16_next", "map"},
        {true, "Button_16_congwan", "shuoming 8"},
        {false, "Button_14_guanbi", "map"},
        {false, "Button_17_congwan", "shuoming 8"},
    };
    user()->setDangQianGuan(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.won) {
            hub->toChengGong(0, 1, 100, 1, 0, 8, 0);
        } else {
            hub->toShibai(0, 100, 1, 0, 8, 1);
        }
        ASSERT_TRUE(runToButtons());
        calls.clear();
        tap(c.button);
        // Comparing the whole vector demands exactly one call, so a button that left twice would
        // fail too.
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        // Leaving must also take the screen off the hub, which gives the next case a clean start.
        EXPECT_EQ(results(), 0);
    }
}

TEST_F(ResultHubTest, OnTheHubCloseShowsTheMapAndTheReplayOpensTheLevelDescription) {
    // Without the recording host the exits act on the hub itself, so the checks read its layers
    // and not calls.
    GameOverLayerHost::set(nullptr);
    hub->init_ziyuan(3);
    user()->setDangQianGuan(2);
    hub->toChengGong(0, 1, 100, 1, 0, 2, 0);
    ASSERT_TRUE(runToButtons());
    tap("Button_14_guanbi");
    EXPECT_EQ(results(), 0);
    ASSERT_NE(hub->getGameMenu(), nullptr);
    EXPECT_TRUE(hub->getGameMenu()->isVisible());
    EXPECT_EQ(hub->getGameMenu()->getParent(), hub);

    hub->toShibai(0, 100, 1, 0, 2, 1);
    ASSERT_TRUE(runToButtons());
    tap("Button_17_congwan");
    EXPECT_EQ(results(), 0);
    ASSERT_NE(hub->getPauseLayer(), nullptr);
    EXPECT_TRUE(hub->getPauseLayer()->isVisible());
    // The level description is the pause layer at index 14, opened for the current level 2.
    EXPECT_EQ(hub->getPauseLayer()->getIndex(), 14);
    EXPECT_EQ(hub->getPauseLayer()->getGuanKaID(), 2);
}

TEST_F(ResultHubTest, OnTheHubABubbleIsTheHubsBubble) {
    GameOverLayerHost::set(nullptr);
    EXPECT_EQ(hub->getChildByTag(GameTools::kTagPrompt), nullptr);
    // get() still gives a host after null was set, and that one puts its bubble on the hub under
    // kTagPrompt.
    GameOverLayerHost::get()->bubble("shipin");
    EXPECT_NE(hub->getChildByTag(GameTools::kTagPrompt), nullptr);
}

TEST_F(ResultHubTest, TheButtonsWaitForTheTally) {
    hub->toShibai(0, 100, 1, 0, 8, 1);
    tap("Button_17_congwan");
    // The failure records its own "fail" call at once; a size of 1 shows that the early tap added
    // nothing.
    EXPECT_TRUE(calls.size() == 1 && calls[0].rfind("fail", 0) == 0) << "a hidden button takes no tap";
    ASSERT_TRUE(runToButtons());
    tap("Button_17_congwan");
    // This test sets no current level, so the expected number is read from the user data.
    EXPECT_EQ(calls.back(), "shuoming " + std::to_string(user()->getDangQianGuan()));
}

TEST_F(ResultHubTest, EveryThirdCountedFailureOpensTheDownloadPopup) {
    const struct {
        const char* name;
        // Passed on unchanged as the popup's state, so 2 is recorded as "download 2".
        int xiaZai;
        bool dismissed;  // the store's "guanggaoxiazai"
        std::vector<int> popups;
    } cases[] = {
        {"download allowed", 2, false, {3, 6}},
        {"download off", 0, false, {}},
        {"popup dismissed for good", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::editSwitches(*user(), [&](ServerSwitches& s) { s.xiaZaiState = c.xiaZai; });
        // The popup's turn starts the count again: count up to it to start each case from 0.
        for (int i = 0; i < 3 && !user()->countTuiJian(); ++i) {}
        ASSERT_EQ(user()->getSocial().tuiJianCount, 0);
        store()->setBool("guanggaoxiazai", c.dismissed);
        std::vector<int> popups;
        for (int failure = 1; failure <= 7; ++failure) {
            // Clearing before each failure ties a recorded popup to that failure's number.
            calls.clear();
            hub->toShibai(0, 0, 0, 0, 2, 1);
            hub->toChengGong(0, 1, 0, 0, 0, 2, 0);  // wins are not counted
            for (const std::string& call : calls) {
                if (call.rfind("download", 0) == 0) {
                    EXPECT_EQ(call, "download " + std::to_string(c.xiaZai));
                    popups.push_back(failure);
                }
            }
        }
        EXPECT_EQ(popups, c.popups);
        // With popups at 3 and 6, the seventh failure leaves the count at 1. In the other cases
        // failures are not counted at all, so it stays 0.
        EXPECT_EQ(user()->getSocial().tuiJianCount, c.popups.empty() ? 0 : 1);
    }
}

}  // namespace
