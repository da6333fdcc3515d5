// Returning to the title screen: the guard against a second call, the cleared hub, the 0.1 s
// delay, and the waiting overlay that goes with the hub's children.
#include "tests/hub/HubFixture.h"

namespace {

constexpr int kSplashFrames = 200;  // a little over the 3 s splash
constexpr int kTitleDelayFrames = 6;  // 0.1 s

class HubBeginTest : public HubFixture {};

TEST_F(HubBeginTest, WithoutTitleScreenClearsTheHubOnceUntilTheDelayHasPassed) {
    GameScene* hub = runHub();
    ASSERT_NE(hub, nullptr);
    stepFrames(kSplashFrames);
    hub->addChild(MenuLayer::create(), 1, "map");
    hub->addChild(MenuLayer::create(), 5, "dialogs");

    hub->toBegin();
    EXPECT_EQ(hub->getChildrenCount(), 0u);

    hub->addChild(MenuLayer::create(), 1, "map");
    stepFrames(kTitleDelayFrames - 2);
    hub->toBegin();  // within the delay: a title screen is on its way
    EXPECT_EQ(countChildren(hub, "map"), 1);

    stepFrames(2);
    EXPECT_EQ(hub->getChildrenCount(), 1u) << "no title screen exists to be shown";
    hub->toBegin();
    EXPECT_EQ(hub->getChildrenCount(), 0u);
}

TEST_F(HubBeginTest, WithTitleScreenNothingHappensAndANewOneComesAtZ15AfterTheDelay) {
    standInTitleScreen();
    GameScene* hub = runHub();
    stepFrames(kSplashFrames);
    ASSERT_EQ(countChildren(hub, "title"), 1);
    engine::Node* first = hub->getChildByName("title");
    EXPECT_EQ(first->getLocalZOrder(), GameScene::kZTitle);

    hub->addChild(MenuLayer::create(), 1, "map");
    hub->toBegin();
    EXPECT_EQ(hub->getChildrenCount(), 2u) << "a title screen exists";

    first->removeFromParent();  // the title screen goes (and is freed)
    hub->toBegin();
    hub->toBegin();
    EXPECT_EQ(hub->getChildrenCount(), 0u);
    stepFrames(kTitleDelayFrames - 1);
    EXPECT_EQ(countChildren(hub, "title"), 0) << "the title screen waits 0.1 s";
    stepFrames(2);
    ASSERT_EQ(countChildren(hub, "title"), 1);
    EXPECT_EQ(hub->getChildByName("title")->getLocalZOrder(), GameScene::kZTitleAgain);
    EXPECT_EQ(hub->getChildByName("title")->getPosition(), engine::Vec2(0, 0));

    hub->toBegin();
    stepFrames(kTitleDelayFrames * 2);
    EXPECT_EQ(countChildren(hub, "title"), 1);
}

TEST_F(HubBeginTest, TheWaitingOverlayGoesWithTheHubAndCanBeShownAgain) {
    standInWaitingOverlay();
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    notices->toDengDai();
    ASSERT_TRUE(hub->isDengDaiShown());

    hub->toBegin();
    stepFrames(2);  // the removed overlay is freed
    EXPECT_FALSE(hub->isDengDaiShown());
    notices->remove_dengdai();  // must not touch the freed overlay

    notices->toDengDai();
    EXPECT_EQ(countChildren(hub, "dengdai"), 1);
    notices->remove_dengdai();
    EXPECT_EQ(countChildren(hub, "dengdai"), 0);
}

}  // namespace
