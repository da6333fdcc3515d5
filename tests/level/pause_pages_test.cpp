// The dialog host's pages: one shown at a time, their entrances and where they end, the pop-in
// hook's tutorial steps, the music switches and the hub's operations that open the pages.
#include <gmock/gmock.h>

#include "engine/core/Director.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/Text.h"
#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;

namespace {

using PausePages = PauseFixture;

// The pages that have a panel of their own. Numbers left out, such as 12, are still accepted by
// toPause but show only the backdrop.
constexpr int kPages[] = {1, 2, 3, 4, 5, 11, 13, 14, 15, 18, 19};

TEST_F(PausePages, PreloadStepThreeBuildsOneHiddenHostOffTheHub) {
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_EQ(pause->getGameScene(), hub);
    // Running the step again must keep the existing host, or pointers already handed out would go
    // stale.
    hub->init_ziyuan(3);
    EXPECT_EQ(hub->getPauseLayer(), pause);
    EXPECT_EQ(pause->getChildByTag(PauseLayer::kRootTag)->getName(), "Panel_tishi");
}

TEST_F(PausePages, ToPauseShowsExactlyThatPageOnTheHubAtZFive) {
    hub->toPause(1);
    EXPECT_EQ(pause->getParent(), hub);
    EXPECT_EQ(pause->getLocalZOrder(), GameScene::kZPause);
    EXPECT_TRUE(pause->isVisible());
    for (const int n : kPages) EXPECT_EQ(pause->page(n)->isVisible(), n == 1) << n;
    // Opening a page while the host is already on the hub must not add it a second time.
    hub->toPause(1);
    EXPECT_EQ(std::count(hub->getChildren().begin(), hub->getChildren().end(), pause), 1);
}

TEST_F(PausePages, APageWithoutAPanelLeavesOnlyTheBackdrop) {
    hub->toPause(12);
    for (const int n : kPages) EXPECT_FALSE(pause->page(n)->isVisible()) << n;
    EXPECT_TRUE(engine::ui::seekWidgetByName(pause, "Panel_view")->isVisible());
    EXPECT_EQ(pause->getIndex(), 12);
}

TEST_F(PausePages, PopInGrowsFromATenthToFullInThreeTenths) {
    hub->toPause(1);
    // Checked before any frame has run, so the small scale is set on opening and not by the first
    // step of the animation.
    EXPECT_FLOAT_EQ(pause->page(1)->getScale(), 0.1f);
    run(0.15f);
    EXPECT_GT(pause->page(1)->getScale(), 0.1f);
    EXPECT_LT(pause->page(1)->getScale(), 1.0f);
    run(0.2f);
    EXPECT_FLOAT_EQ(pause->page(1)->getScale(), 1.0f);
}

TEST_F(PausePages, AboutAndChapterListShowAsTheyAre) {
    hub->toPause(3);
    // No frame is stepped in between: these two pages have full scale at once, without the pop-in.
    EXPECT_FLOAT_EQ(pause->page(3)->getScale(), 1.0f);
    for (const char* label : {"Label_1_4_0_1_3", "Label_1_4_0_1_3_4", "Label_1_4_0_1_3_4_5"}) {
        EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(pause->page(3), label)->getString(), "");
    }
    hub->toGuanKaLayer(0);
    EXPECT_FLOAT_EQ(pause->page(18)->getScale(), 1.0f);
    EXPECT_EQ(pause->getIndex(), 18);
}

// No page is opened here, so the texts must already be in place once the pages are built.
TEST_F(PausePages, ReminderVipSweepAndTimeUpPagesCarryTheirTexts) {
    const struct {
        int page;
        const char* label;
    } cases[] = {{4, "Label_4_tishi"}, {11, "Label_11_vip"}, {13, "Label_13_biaoti"}, {15, "Label_15_wenzi"}};
    for (const auto& c : cases) {
        EXPECT_NE(engine::ui::seekWidget<engine::ui::Text>(pause->page(c.page), c.label)->getString(), "") << c.label;
    }
}

TEST_F(PausePages, RestockPageSlidesInFromTheRightWithItsButtonsHeld) {
    engine::ui::Widget* panel = pause->page(19);
    // The resting place has to be read before the page opens, since opening moves the panel at
    // once.
    const engine::Vec2 home = panel->getPosition();
    LevelHub::current()->toShiCaiBuZu(5, 0);
    // The offset is cut to a whole number, as the expected start position needs: a window 960 wide
    // would give 960 / 2 - 100 = 380.
    const int d = static_cast<int>(engine::Director::getInstance()->getWinSize().width / 2 - 100);
    EXPECT_FLOAT_EQ(panel->getPositionX(), home.x + static_cast<float>(d));
    // The buttons stay off for the whole slide, so a tap on the moving panel cannot buy or close.
    EXPECT_FALSE(w(19, "Button_19_quding")->isTouchEnabled());
    EXPECT_FALSE(w(19, "Button_19_guanbi")->isTouchEnabled());
    run(1.05f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), home.x);
    EXPECT_FLOAT_EQ(panel->getPositionY(), home.y);
    EXPECT_TRUE(w(19, "Button_19_quding")->isTouchEnabled());
    EXPECT_TRUE(w(19, "Button_19_guanbi")->isTouchEnabled());
}

TEST_F(PausePages, PopInAdvancesOnlyTheGuidesThatWaitForIt) {
    // The last three values are the counterexamples: 10004 lies between guides that wait, 1 is an
    // ordinary number and -1 is the tutorial's default. Each round opens the page again, and so
    // replays its entrance.
    for (const int guide : {10001, 10002, 10003, 10005, 1015, 1022, 10004, 1, -1}) {
        tutorial.guide = guide;
        tutorial.steps = 0;
        hub->toPause(1);
        run(0.35f);
        const bool waits = guide != 10004 && guide != 1 && guide != -1;
        EXPECT_EQ(tutorial.steps, waits ? 1 : 0) << guide;
    }
}

TEST_F(PausePages, APageReplacedMidEntranceRunsNoHook) {
    tutorial.guide = 10001;
    hub->toPause(1);
    // A tenth of a second is still inside the first entrance. If the replaced page ran its hook as
    // well, the count below would be 2.
    run(0.1f);
    hub->toPause(2);
    run(0.5f);
    EXPECT_EQ(tutorial.steps, 1);
    EXPECT_FLOAT_EQ(pause->page(2)->getScale(), 1.0f);
}

TEST_F(PausePages, MusicSwitchesFollowTheSoundFlag) {
    MusicManage::setMusic(true);
    hub->toPause(1);
    run(0.5f);
    auto* box = engine::ui::seekWidget<engine::ui::CheckBox>(pause->page(1), "CheckBox_yinyue");
    // The box works the other way round from the flag: selected means that the music is off.
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(w(1, "Image_yinyue_kai")->isVisible());
    EXPECT_FALSE(w(1, "Image_yinyue_guan")->isVisible());

    tap(box);
    EXPECT_FALSE(MusicManage::s_isMusic);
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(w(1, "Image_yinyue_kai")->isVisible());
    EXPECT_TRUE(w(1, "Image_yinyue_guan")->isVisible());

    // The second page has its own box and must take up the flag changed on the first one when it
    // opens.
    hub->toPause(2);
    run(0.5f);
    auto* settings = engine::ui::seekWidget<engine::ui::CheckBox>(pause->page(2), "CheckBox_shezhi_yinyue");
    EXPECT_TRUE(settings->isSelected());
    EXPECT_TRUE(w(2, "Image_shezhi_guan")->isVisible());
    tap(settings);
    EXPECT_TRUE(MusicManage::s_isMusic);
    EXPECT_FALSE(settings->isSelected());
    EXPECT_TRUE(w(2, "Image_shezhi_kai")->isVisible());
    EXPECT_FALSE(w(2, "Image_shezhi_guan")->isVisible());
}

TEST_F(PausePages, EveryPageChangeRestartsOneFailureFigure) {
    hub->toPause(1);
    hub->toPause(15);
    engine::Node* parent = w(15, "Image_15_nvpu")->getParent();
    int figures = 0;
    // Each match adds 1 to the sum. The two page changes each start the figure, so a total of 2
    // would mean that the earlier one was not removed.
    for (engine::Node* child : parent->getChildren()) figures += child->getName() == "armature_shibai";
    EXPECT_EQ(figures, 1);
    EXPECT_FALSE(w(15, "Image_15_nvpu")->isVisible());
}

TEST_F(PausePages, ReviveButtonPulsesForEver) {
    engine::ui::Widget* revive = w(15, "Button_15_jixu");
    // The pulse already runs although the page has not been opened. This is the default channel,
    // which shows the price and not the video.
    EXPECT_EQ(revive->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(w(15, "Panel_jixuzuanshi")->isVisible());
    EXPECT_FALSE(w(15, "Image_bofang")->isVisible());
}

TEST_F(PausePages, LevelDescriptionOfALevelOutsideTheTableDoesNothing) {
    for (const int n : {0, -3, 73, 9999}) hub->toGameShuoMing(n);
    // The host is not even put on the hub, so a bad level number leaves no empty backdrop over the
    // game.
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_FALSE(pause->isVisible());
}

TEST_F(PausePages, ReplayPreparesTheCurrentLevelAndResumes) {
    user()->setDangQianGuan(3);
    hub->chongWan();
    // The order matters: the level is prepared while it is still paused and only then resumed.
    // ElementsAre also rejects any further call.
    EXPECT_THAT(takeCalls(), ElementsAre("prepare 3", "pause 0"));
}

TEST_F(PausePages, RestockFromTheHubPausesAndCounts) {
    LevelHub::current()->toShiCaiBuZu(7, 3);
    EXPECT_EQ(pause->getIndex(), 19);
    EXPECT_EQ(pause->getBuZuShiCaiID(), 7);
    EXPECT_EQ(atlas(pause->page(19), "AtlasLabel_shicai_num"), "10");
    // The level is paused first, then the opening is reported as an event.
    EXPECT_THAT(takeCalls(), ElementsAre("pause 1", "shengjicishu 补充食材弹窗次数"));
}

class PauseAppstore : public PauseFixture {
protected:
    // SetUp calls this virtual method on the complete object, so the override is in force before
    // the pages are built.
    std::string channel() const override { return "appstore"; }
};

TEST_F(PauseAppstore, ReviveOffersTheVideoInsteadOfThePrice) {
    EXPECT_TRUE(w(15, "Image_bofang")->isVisible());
    EXPECT_FALSE(w(15, "Panel_jixuzuanshi")->isVisible());
}

}  // namespace
