// The dialog host with the hub's own host: the map it returns to and refreshes, the hub
// taking the host off when the map shows, and the screens its buttons open (the manor, a
// friend's restaurant).
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/core/NodeFinder.h"
#include "game/level/GameOverLayer.h"
#include "game/level/PauseLayerRules.h"
#include "game/map/GameMenu.h"
#include "game/restaurant/ShengJi.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/level/pause_fixture.h"
#include "tests/support/ModelEdit.h"

namespace {

// Takes the recorder off again after the normal set-up, so the pages act on the hub itself. The
// calls list stays empty here, and tests look at the hub's screens instead. The host pointer is
// cleared because nothing may use the recorder any more.
class PauseOnHub : public PauseFixture {
protected:
    void SetUp() override {
        PauseFixture::SetUp();
        PauseLayerHost::set(nullptr);
        host = nullptr;
    }
};

TEST_F(PauseOnHub, QuitShowsTheMapAndTakesTheHostOffKeepingItsPulse) {
    hub->toPause(1);
    // Outlasts the pop-in of three tenths of a second, so the page has its full size when it is
    // tapped.
    run(0.4f);
    tap(1, "Button_tuichu");
    ASSERT_NE(hub->getGameMenu(), nullptr);
    EXPECT_EQ(hub->getGameMenu()->getParent(), hub);
    // The dialog host leaves the scene but is not destroyed: its running action survives, and the
    // next toPause puts the same object back.
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 1u);
    hub->toPause(1);
    EXPECT_EQ(pause->getParent(), hub);
}

TEST_F(PauseOnHub, ClosingTheSettingsShowsTheNewAvatarAndNameOnTheMap) {
    hub->toGameMenu();
    GameMenu* map = hub->getGameMenu();
    ASSERT_NE(map, nullptr);
    hub->toPause(2);
    run(0.4f);
    user()->setUserTouXiang(9);
    user()->setUserName("新店主");
    tap(2, "Button_shezhi_guanbi");
    EXPECT_FALSE(pause->isVisible());
    // The image is looked up inside its own panel, not in the whole map. The id 9 ends up in the
    // texture's file name.
    auto* avatar = static_cast<engine::ui::ImageView*>(
        engine::findNodeByName(engine::findNodeByName(map, "Panel_ddtcd02"), "Image_tx01"));
    EXPECT_EQ(avatar->getTexture().getName(), "touxiang/touxiang_9.png");
    EXPECT_EQ(static_cast<engine::ui::Text*>(engine::findNodeByName(map, "Label_wjcdm01"))->getString(), "新店主");
}

TEST_F(PauseOnHub, TheChapterListRoadHidesTheMap) {
    hub->toGameMenu();
    // Gives the player stamina to spare before the chapter list is opened.
    setTili(30);
    hub->toGuanKaLayer(0);
    tap(engine::ui::seekWidgetByName(w(18, "Panel_18_1"), "Image_18_tubiao_1"));
    run(0.3f);
    EXPECT_FALSE(hub->getGameMenu()->isVisible());
    EXPECT_EQ(pause->getIndex(), 14);
}

TEST_F(PauseOnHub, GivingUpOpensTheHubsFailureScreenWithTheLostLevelsFigures) {
    // The fourth argument is the level, which must come back as the failure screen's getGuanKaID.
    hub->toShiJianDao(150, 9, 2, 4, 1);
    run(0.4f);
    tap(15, "Button_15_guanbi");
    GameOverLayer* failure = nullptr;
    for (engine::Node* child : hub->getChildren()) {
        if (auto* screen = dynamic_cast<GameOverLayer*>(child)) failure = screen;
    }
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isChengGong());
    EXPECT_EQ(failure->getGuanKaID(), 4);
    EXPECT_FALSE(pause->isVisible());
}

TEST_F(PauseOnHub, TheReminderOpensTheManorWhenTheManorHoldsALowIngredient) {
    hub->toGameMenu();
    user()->setGuanKaTh(8);
    testsupport::setManorReady(*user(), 5, 2);
    hub->toPause(4);
    // Ingredients 3 and 5 are reported low, and the manor was prepared with 5. That one match is
    // enough for the collect button to show.
    pause->init_shicaitixing({3, 5});
    run(0.4f);
    ASSERT_TRUE(w(4, "Button_4_shouji")->isVisible());
    tap(4, "Button_4_shouji");
    ZhuangYuanLayer* manor = hub->getZhuangYuanLayer();
    ASSERT_NE(manor, nullptr);
    EXPECT_EQ(manor->getParent(), hub);
    EXPECT_EQ(manor->getLocalZOrder(), GameScene::kZManor);
    EXPECT_FALSE(pause->isVisible());
}

TEST_F(PauseOnHub, AFriendsCellOnTheLevelDescriptionOpensThatFriendsRestaurant) {
    hub->toGameMenu();
    user()->setGuanKaTh(20);
    user()->setGuanKaUsers(16, {{71, 3}, {72, 5}});
    hub->toGameShuoMing(16);
    run(0.4f);
    // The description has two alternative panels, so the friends' list is searched for in the one
    // that is visible.
    engine::ui::Widget* shown = w(14, "Panel_kstj01")->isVisible() ? w(14, "Panel_kstj01") : w(14, "Panel_kstj02");
    engine::ui::Widget* friends = engine::ui::seekWidgetByName(shown, "ScrollView_14_touxiang");
    // Tag 1001 is the second cell, and it must open user 72, the second entry set above, rather
    // than 71.
    auto* second = dynamic_cast<engine::ui::Widget*>(friends->getChildByTag(1001));
    ASSERT_NE(second, nullptr);
    tap(second);
    ShengJi* visit = hub->getShengJi();
    ASSERT_NE(visit, nullptr);
    EXPECT_FALSE(visit->isOwn());
    EXPECT_EQ(visit->getFriendId(), 72);
    EXPECT_EQ(visit->getParent(), hub);
    EXPECT_GT(visit->getLocalZOrder(), pause->getLocalZOrder()) << "the restaurant shows over the description";
}

TEST_F(PauseOnHub, TheRevivePulseOutlivesAReturnToTheTitle) {
    hub->toPause(1);
    // Going to the title stops the pulse, as the count of 0 shows. Opening the time-up page must
    // start it again, and exactly once, or the button would stay still or pulse twice over.
    hub->toBegin();
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 0u);
    hub->toShiJianDao(10, 1, 1, 4, 1);
    EXPECT_EQ(w(15, "Button_15_jixu")->getNumberOfRunningActions(), 1u);
}

}  // namespace
