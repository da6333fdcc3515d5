// The dialog host with the hub's own host: the map it returns to and refreshes, and the hub
// taking the host off when the map shows.
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/core/NodeFinder.h"
#include "game/level/GameOverLayer.h"
#include "game/map/GameMenu.h"
#include "tests/level/pause_fixture.h"

namespace {

class PauseOnHub : public PauseFixture {
protected:
    void SetUp() override {
        PauseFixture::SetUp();
        // Removes the recorder, so the pages' calls reach the hub's own host. The pointer is
        // cleared because the recorder no longer exists, and the list of calls stays unused in
        // these tests.
        PauseLayerHost::set(nullptr);
        host = nullptr;
    }
};

TEST_F(PauseOnHub, QuitShowsTheMapAndTakesTheHostOffKeepingItsPulse) {
    hub->toPause(1);
    run(0.4f);
    tap(1, "Button_tuichu");
    ASSERT_NE(hub->getGameMenu(), nullptr);
    EXPECT_EQ(hub->getGameMenu()->getParent(), hub);
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_FALSE(pause->isVisible());
    // The button's single action has to survive the removal from the hub, so taking the layer off
    // must not clean up its actions.
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 1u);
    hub->toPause(1);
    // The same layer is put back under the hub, not a new one.
    EXPECT_EQ(pause->getParent(), hub);
}

TEST_F(PauseOnHub, ClosingTheSettingsShowsTheNewAvatarAndNameOnTheMap) {
    hub->toGameMenu();
    GameMenu* map = hub->getGameMenu();
    ASSERT_NE(map, nullptr);
    hub->toPause(2);
    run(0.4f);
    // Written straight to the user data while the settings are open, so the map can learn of the
    // change only when closing them refreshes it.
    user()->setUserTouXiang(9);
    user()->setUserName("新店主");
    tap(2, "Button_shezhi_guanbi");
    EXPECT_FALSE(pause->isVisible());
    // Finds the panel first and then the image inside it, which keeps the search to that panel.
    auto* avatar = static_cast<engine::ui::ImageView*>(
        engine::findNodeByName(engine::findNodeByName(map, "Panel_ddtcd02"), "Image_tx01"));
    EXPECT_EQ(avatar->getTexture().getName(), "touxiang/touxiang_9.png");
    EXPECT_EQ(static_cast<engine::ui::Text*>(engine::findNodeByName(map, "Label_wjcdm01"))->getString(), "新店主");
}

TEST_F(PauseOnHub, TheChapterListRoadHidesTheMap) {
    hub->toGameMenu();
    // Stamina is set by hand so that its starting value does not decide whether the level page
    // opens.
    setTili(30);
    hub->toGuanKaLayer(0);
    tap(engine::ui::seekWidgetByName(w(18, "Panel_18_1"), "Image_18_tubiao_1"));
    run(0.3f);
    EXPECT_FALSE(hub->getGameMenu()->isVisible());
    EXPECT_EQ(pause->getIndex(), 14);
}

TEST_F(PauseOnHub, GivingUpOpensTheHubsFailureScreenWithTheLostLevelsFigures) {
    // The fourth figure, 4, is the level id that the failure screen must report.
    hub->toShiJianDao(150, 9, 2, 4, 1);
    run(0.4f);
    tap(15, "Button_15_guanbi");
    GameOverLayer* failure = nullptr;
    // No further time is run before this search: with no level on screen, the failure screen is
    // there within the frame of the tap.
    for (engine::Node* child : hub->getChildren()) {
        if (auto* screen = dynamic_cast<GameOverLayer*>(child)) failure = screen;
    }
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isChengGong());
    EXPECT_EQ(failure->getGuanKaID(), 4);
    EXPECT_FALSE(pause->isVisible());
}

TEST_F(PauseOnHub, TheRevivePulseOutlivesAReturnToTheTitle) {
    hub->toPause(1);
    hub->toBegin();
    // Going back to the title stops the button's action. Opening the time-up page must start it
    // again, and exactly once, so that repeated openings do not pile up pulses.
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 0u);
    hub->toShiJianDao(10, 1, 1, 4, 1);
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 1u);
}

}  // namespace
