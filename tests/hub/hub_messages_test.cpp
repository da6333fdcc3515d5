// Bubbles, at most one starting per second, and the one-second touch block.
#include "engine/core/Layer.h"
#include "game/shell/GameTools.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubMessagesTest : public HubFixture {
protected:
    static int bubbles(const engine::Node* node) {
        int n = 0;
        for (const engine::Node* child : node->getChildren()) n += child->getTag() == GameTools::kTagPrompt;
        return n;
    }
};

// Both calls fall in the same frame. The null node puts the bubble on the hub itself, so the count
// on the hub's direct children shows that the second call added nothing.
TEST_F(HubMessagesTest, ASecondBubbleWithinTheSameSecondChangesNothing) {
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    notices->qiPao("first", nullptr, 0);
    notices->qiPao("second", nullptr, 0);
    ASSERT_EQ(bubbles(hub), 1);
    const engine::Node* bubble = hub->getChildByTag(GameTools::kTagPrompt);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(425, 255)) << "the centre of the window";
    EXPECT_EQ(bubble->getLocalZOrder(), GameTools::kZPrompt);

    // At 60 frames a second, 50 frames are 0.83 s, so a new bubble is still refused. The 12 that
    // follow make 62 frames, or 1.03 s, just past the limit. The first bubble is still on screen
    // then, which is why the count reaches two.
    stepFrames(50);
    notices->qiPao("still too soon", nullptr, 0);
    EXPECT_EQ(bubbles(hub), 1);
    stepFrames(12);
    notices->qiPao("third", nullptr, 0);
    EXPECT_EQ(bubbles(hub), 2);
}

TEST_F(HubMessagesTest, ABubbleGoesOnTheNodeItIsGivenAndLeavesAfterItsSeconds) {
    GameScene* hub = runHub();
    NoticeHub* notices = hub;
    MenuLayer* screen = MenuLayer::create();
    hub->addChild(screen, 5);
    notices->setQiPao(screen, engine::Vec2(100, 80), 1.0f, "a,b,c", 2);
    ASSERT_EQ(bubbles(screen), 1);
    EXPECT_EQ(bubbles(hub), 0);
    EXPECT_EQ(screen->getChildByTag(GameTools::kTagPrompt)->getPosition(), engine::Vec2(100, 80));
    // The bubble needs 1.2 s in all, which is 72 frames; 90 leave a margin of 18.
    stepFrames(90);  // 0.1 s in, 1 s shown, 0.1 s out
    EXPECT_EQ(bubbles(screen), 0);
}

TEST_F(HubMessagesTest, TheTouchBlockSwallowsTouchesForOneSecond) {
    GameScene* hub = runHub();
    auto* below = engine::Layer::create();
    int touches = 0;
    below->setTouchEnabled(true);
    // The comma expression counts the touch and then returns true to claim it, so a count of zero
    // means that the touch never got this far.
    below->onBegan = [&touches](const engine::Touch&) { return ++touches, true; };
    hub->addChild(below, 5);

    NoticeHub* notices = hub;
    // The second request comes while the first block is up and must not stack another.
    notices->toPingBi();
    notices->toPingBi();
    int blocks = 0;
    for (const engine::Node* child : hub->getChildren()) blocks += child->getTag() == GameTools::kTagTouchAll;
    ASSERT_EQ(blocks, 1);
    EXPECT_EQ(hub->getChildByTag(GameTools::kTagTouchAll)->getLocalZOrder(), 2111);
    director()->touch(engine::TouchPhase::Began, engine::Vec2(400, 300));
    director()->touch(engine::TouchPhase::Ended, engine::Vec2(400, 300));
    EXPECT_EQ(touches, 0);

    // 62 frames are 1.03 s. The block has to be gone by then, and the same two touches as before
    // must now reach the layer at z-order 5.
    stepFrames(62);
    EXPECT_EQ(hub->getChildByTag(GameTools::kTagTouchAll), nullptr);
    director()->touch(engine::TouchPhase::Began, engine::Vec2(400, 300));
    director()->touch(engine::TouchPhase::Ended, engine::Vec2(400, 300));
    EXPECT_EQ(touches, 1);
}

}  // namespace
