// The main road against the real local server, as a player would go it: a fresh install taps
// the start button and enters as a guest, the loading ends on the map, the frontier opens level
// 1, the level is won, the result screen credits the takings and returns to the map with level
// 2 unlocked. Then the game starts again on the same data directory and the same server and
// logs the player back in with the progress kept.
#include <algorithm>

#include "game/level/GameOverLayer.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class RoadDevServer : public DevServerRoad {
protected:
    // The description page's start button (and the pre-level page's, when it shows).
    static void startFromTheDescription() {
        stepFrames(30);
        tap(support::LevelPlayer::onPage("Button_14_quding"));
        if (hub()->getPauseLayer()->isVisible() && hub()->getPauseLayer()->getIndex() == 4) {
            stepFrames(30);
            tap(support::LevelPlayer::onPage("Button_4_kaishi"));
        }
    }
};

TEST_F(RoadDevServer, AGuestWinsLevelOneAndFindsTheProgressAfterARestart) {
    launch();
    logInToTheMap();
    const int account = user().getuserID();
    ASSERT_GT(account, 0);
    ASSERT_EQ(user().getGuanKaTh(), 1);
    winFrontierLevel();
    EXPECT_EQ(user().getGuanKaTh(), 2);
    ASSERT_NE(frontier(), nullptr) << "the frontier stands on level 2";
    const int coins = user().getJinBi();
    const int stars = user().getGuanKa(1);
    EXPECT_GE(stars, 1);

    stepFrames(31 * 60);  // the 30-second upload
    settle(0.5);

    launch();
    logInToTheMap();
    EXPECT_EQ(user().getuserID(), account);
    EXPECT_EQ(user().getGuanKaTh(), 2);
    EXPECT_EQ(user().getGuanKa(1), stars);
    EXPECT_EQ(user().getJinBi(), coins);
    EXPECT_NE(frontier(), nullptr);
}

}  // namespace

// A fresh install that enters level 1 and does nothing: the first customer brings the level's
// guide, which waits; followed by the finger it ends with the level running, and idling on
// without a right pot brings the teach-me offer, which the player declines.
TEST_F(RoadDevServer, AFreshInstallIdlingInLevelOneIsShownTheGuide) {
    launch();
    logInToTheMap();
    tapFrontier();
    startFromTheDescription();
    GameLayer* screen = hub()->getGameLayer();
    GuideManage* guide = Singleton<GuideManage>::getInstance();
    ASSERT_TRUE(stepUntil([guide] { return guide->getGuidelevel() == 1; }, 20)) << "guide 1 appears";
    const auto dialogShown = [] {
        const YinDaoLayer* dialog = hub()->getYinDaoLayer();
        return dialog && dialog->getParent() == hub() && dialog->isVisible();
    };
    stepFrames(20 * 60);
    EXPECT_EQ(guide->getStep(), 1) << "it waits for the player";
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(screen->getIsPause());
    const int secondsLeft = screen->sim().state().secondsShown;

    support::LevelPlayer player(*screen);
    ASSERT_TRUE(stepUntil(
        [&] {
            player.followGuide();
            return guide->getGuidelevel() == -1;
        },
        40))
        << "followed by the finger, guide 1 ends at step " << guide->getStep();
    EXPECT_GE(player.guideTaps, 5);
    EXPECT_FALSE(screen->getIsPause());
    EXPECT_FALSE(dialogShown());
    stepFrames(3 * 60);
    EXPECT_LT(screen->sim().state().secondsShown, secondsLeft) << "the clock runs again";

    ASSERT_TRUE(stepUntil([guide] { return guide->getGuidelevel() == 1002; }, 40)) << "no right pot: the offer";
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(hub()->getYinDaoLayer()->getIndex(), 5);
    stepFrames(30);
    tap(engine::ui::seekWidgetByName(hub()->getYinDaoLayer(), "Button_5_buyong"));
    EXPECT_EQ(guide->getGuidelevel(), -1);
    EXPECT_FALSE(screen->getIsPause());
}
