// The waiting overlay: one at a time at z-order 100, removed by a single call.
#include "tests/hub/HubFixture.h"

namespace {

class HubOverlayTest : public HubFixture {};

TEST_F(HubOverlayTest, TwoRequestsShowOneOverlayThatOneRemovalTakesAway) {
    standInWaitingOverlay();
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    notices->toDengDai();
    // The second request finds an overlay already up and adds none, so requests aren't counted and
    // one removal is enough.
    notices->toDengDai();
    ASSERT_EQ(countChildren(hub, "dengdai"), 1);
    EXPECT_EQ(hub->getChildByName("dengdai")->getLocalZOrder(), GameScene::kZWaiting);

    notices->remove_dengdai();
    EXPECT_EQ(countChildren(hub, "dengdai"), 0);
    EXPECT_FALSE(hub->isDengDaiShown());
    notices->remove_dengdai();  // nothing left to remove
}

TEST_F(HubOverlayTest, AnOverlayThatRemovedItselfIsNotCountedAsShown) {
    standInWaitingOverlay();
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    notices->toDengDai();
    // The overlay leaves without the hub being told. The hub must notice this by itself, or the
    // next request would be refused as a duplicate.
    hub->getChildByName("dengdai")->removeFromParent();
    EXPECT_FALSE(hub->isDengDaiShown());
    notices->toDengDai();
    EXPECT_EQ(countChildren(hub, "dengdai"), 1);
}

TEST_F(HubOverlayTest, WithoutAnOverlayScreenNothingIsShown) {
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    // The fixture's SetUp cleared the overlay maker and this test sets none, so the request and
    // the removal both have nothing to act on.
    notices->toDengDai();
    EXPECT_FALSE(hub->isDengDaiShown());
    notices->remove_dengdai();
}

}  // namespace
