// The loading screen: one preload step a frame, held at step 8 until the server copy has
// arrived, the retry offered after 30 s, and the exit animation that hands over and removes
// the title screen.
#include "engine/ui/widgets/LoadingBar.h"
#include "game/map/GameMenu.h"
#include "tests/social/title_fixture.h"

namespace {

// Drives the loading screen frame by frame, with user().setIsLoaded standing for the arrival of
// the server copy. beginload starts the steps, the hold ends once the copy is marked loaded, and
// the last step makes the map and starts the exit animation. The last test goes through a real
// login and data request instead, to reach the retry button. Waiting times are counted in frames,
// at 60 to the second.
class TitleLoading : public TitleFixture {
protected:
    engine::ui::LoadingBar* bar(BeginLayer* screen) {
        return widget<engine::ui::LoadingBar>(screen, "ProgressBar_ziyuan");
    }
};

TEST_F(TitleLoading, TheBarHoldsAt88PercentUntilTheServerCopyIsLoaded) {
    BeginLayer* screen = runTitle();
    // Without this mark the steps would run through to the end and there would be no hold to
    // observe.
    user().setIsLoaded(false);
    engine::ui::Widget* head = widget(screen, "Image_tou");
    EXPECT_FALSE(widget(screen, "Panel_ziyuan")->isVisible());
    EXPECT_FALSE(head->isVisible());

    screen->beginload();
    screen->beginload();  // reported twice: still one step a frame
    EXPECT_TRUE(widget(screen, "Panel_ziyuan")->isVisible());
    EXPECT_FALSE(screen->getStartButton()->isVisible());
    std::vector<int> percents;
    for (int i = 0; i < 8; ++i) {
        stepFrames(1);
        percents.push_back(static_cast<int>(bar(screen)->getPercent()));
    }
    // Each step adds 11, so step 8 shows 8 * 11 = 88.
    EXPECT_EQ(percents, (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88}));
    EXPECT_TRUE(head->isVisible());
    const float barX = bar(screen)->getPositionX();
    const float width = bar(screen)->getContentSize().width;
    // The head follows the end of the fill, measured from the bar's middle: 88 - 50 = 38 percent
    // of the width to the right.
    EXPECT_FLOAT_EQ(head->getPositionX(), barX + 38 * width / 100);

    // 300 frames are 5 s, long enough to show the hold is stable and well short of the 30 s retry.
    stepFrames(300);
    EXPECT_EQ(screen->getLoadStep(), BeginLayer::kHoldStep);
    EXPECT_FLOAT_EQ(bar(screen)->getPercent(), 88);
    EXPECT_FALSE(hub()->isScheduled("staminaTick"));

    user().setIsLoaded(true);
    stepFrames(1);
    EXPECT_EQ(screen->getLoadStep(), BeginLayer::kLoadSteps);
    // The last step shows a full 100, not 9 * 11 = 99.
    EXPECT_FLOAT_EQ(bar(screen)->getPercent(), 100);
    EXPECT_FLOAT_EQ(head->getPositionX(), barX + 50 * width / 100);
    // The hub's stamina timer starts with the last step, not while the screen is still holding.
    EXPECT_TRUE(hub()->isScheduled("staminaTick"));
    EXPECT_FALSE(screen->isScheduled("update_once"));
    EXPECT_FALSE(widget(screen, "Panel_ziyuan")->isVisible());

    screen->beginload();  // a late report starts nothing again
    stepFrames(1);
    EXPECT_EQ(screen->getLoadStep(), BeginLayer::kLoadSteps);
}

TEST_F(TitleLoading, TheExitAnimationShowsTheMapAndRemovesTheTitleScreen) {
    BeginLayer* screen = runTitle();
    // The exit takes the screen off the hub, and this reference keeps it alive for the checks made
    // after that.
    const engine::RefPtr<BeginLayer> keep(screen);
    user().setIsLoaded(true);
    screen->beginload();
    // The copy is already marked loaded, so there is no hold and one frame per step is enough.
    stepFrames(BeginLayer::kLoadSteps);
    ASSERT_EQ(screen->getLoadStep(), BeginLayer::kLoadSteps);
    EXPECT_FALSE(screen->getStartButton()->isTouchEnabled()) << "no touches during the exit";
    ASSERT_NE(hub()->getGameMenu(), nullptr) << "the last step makes the map";
    EXPECT_FALSE(hub()->getGameMenu()->isVisible());
    // 55 frames stop just before the 60 of the movement; the 10 after them go past its end.
    stepFrames(55);  // the exit movement lasts 1 s
    EXPECT_EQ(title(), screen);
    stepFrames(10);
    EXPECT_TRUE(hub()->getGameMenu()->isVisible());
    EXPECT_EQ(hub()->getGameMenu()->getParent(), hub());
    EXPECT_EQ(title(), nullptr);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_TRUE(screen->getStartButton()->isTouchEnabled());
}

TEST_F(TitleLoading, ADataLoadThatNeverArrivesIsOfferedAgainAfter30Seconds) {
    answer("user/user_login.lua", loginAnswer(7, "abcdef", "secret1", R"("newdata":false)"));
    // With this mark the start button logs in with the stored account instead of opening the
    // panel.
    store().setInt("zhuce", 1);
    store().setString("username", "abcdef");
    // The held id matches the answer's, so "newdata":false selects user/data.lua.
    user().setUserID(7);
    BeginLayer* screen = runTitle();
    engine::ui::Widget* retry = widget(screen, "Button_chongshi");
    EXPECT_FALSE(retry->isVisible());

    tap(screen->getStartButton());
    ASSERT_TRUE(stepUntil([this] { return !sentTo("user/data.lua").empty(); }));
    ASSERT_TRUE(answered());  // 404: the copy does not arrive
    ASSERT_TRUE(stepUntil([screen] { return screen->getLoadStep() == BeginLayer::kHoldStep; }));
    // 30 * 60 - 30 = 1770 frames, half a second before the offer; 40 more pass the 1800 mark.
    stepFrames(static_cast<int>(BeginLayer::kRetrySeconds * 60) - 30);
    EXPECT_FALSE(retry->isVisible());
    stepFrames(40);
    ASSERT_TRUE(retry->isVisible());
    EXPECT_EQ(lastBubble(), words("huoqushujushibai"));

    // Script the good answer before the tap, since the tap sends the request again.
    answer("user/data.lua", R"({"result":{"status":1}})");
    tap(retry);
    EXPECT_FALSE(retry->isVisible());
    ASSERT_TRUE(stepUntil([this] { return sentTo("user/data.lua").size() == 2; }));
    EXPECT_EQ(sentTo("user/data.lua")[1].field("userID"), "7");
    ASSERT_TRUE(stepUntil([screen] { return screen->getLoadStep() == BeginLayer::kLoadSteps; }));
    EXPECT_TRUE(sentTo("user/newdata.lua").empty()) << "the same load is sent again";
}

}  // namespace
