// A map guide survives a restart, against the real local server: the player wins level 1 and
// the game is closed on the result screen, before the map of frontier 2 ever showed its guide,
// after the periodic upload told the server the new frontier or before. The next start loads
// that frontier from the server, and the map still shows the manor guide of level 2.
#include "tests/scenario/DevServerRoad.h"

namespace {

class GuideRestartDevServer : public DevServerRoad {
protected:
    // Level 1 played to a win from the map, its guide of frontier 2 not yet shown; the result
    // screen stays up.
    void winLevelOne() {
        launch();
        logInToTheMap();
        plantInt("mapGuide_2", 0);
        const int coins = user().getJinBi();
        tapFrontier();
        stepFrames(30);
        tap(support::LevelPlayer::onPage("Button_14_quding"));
        GameLayer* screen = hub()->getGameLayer();
        ASSERT_TRUE(screen->isVisible());
        support::LevelPlayer(*screen).playToEnd(200);
        ASSERT_EQ(screen->sim().state().end, level::EndPhase::Won);
        ASSERT_EQ(user().getGuanKaTh(), 2);
        ASSERT_TRUE(stepUntil([&] { return user().getJinBi() != coins; }, 10)) << "the result screen's tally";
    }
};

TEST_F(GuideRestartDevServer, AGuideTheMapNeverShowedRunsAfterTheNextStart) {
    winLevelOne();
    // The result screen stays up while the periodic upload reports the new frontier.
    stepFrames(35 * 60);
    ASSERT_TRUE(stepUntil([] { return !user().isUploadPending(); }, 10));
    ASSERT_NE(result(), nullptr) << "the map has not shown since the win";
    EXPECT_EQ(store().getInt("mapGuide_2", 0), 0);

    launch();
    logInToTheMap(true, false);
    EXPECT_EQ(user().getGuanKaTh(), 2) << "the frontier the server holds";
    EXPECT_EQ(Singleton<GuideManage>::getInstance()->getGuidelevel(), 10002) << "the manor guide runs";
}

TEST_F(GuideRestartDevServer, AGuideRunsAfterARestartBeforeAnyUploadReportedTheWin) {
    winLevelOne();
    ASSERT_NE(result(), nullptr);
    // Closed at once: the next start reports the win before it loads the server's copy.
    launch();
    logInToTheMap(true, false);
    EXPECT_EQ(user().getGuanKaTh(), 2);
    EXPECT_EQ(Singleton<GuideManage>::getInstance()->getGuidelevel(), 10002) << "the manor guide runs";
}

}  // namespace
