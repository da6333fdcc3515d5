/*
 * Checks how actions are combined: run in sequence, together, a number of times or forever. Each
 * test starts an action on a node in a scene and steps the clock by frames, sixty to a second, so
 * half a second is 30 frames. Callbacks record their name and frame, which lets a test check both
 * the order and the exact moment. Other tests cover callbacks that stop actions or remove their
 * own node while it is running, and check that finished actions leave the node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/actions_fixture.h"

namespace engine {
namespace {

using testing::ActionsTest;
using testing::CountedNode;

class CompositeTest : public ActionsTest {
protected:
    // A callback that records its name and the frame it ran in.
    CallFunc* mark(const std::string& name) {
        // The frame is read when the callback runs, not when it is created. Tests that use marks
        // must therefore step through frames(), since stepFrames alone leaves the number behind.
        return CallFunc::create([this, name] { marks.push_back(name + "@" + std::to_string(frame)); });
    }
    // Steps n frames, counting them for mark().
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so callbacks of the first step record frame 1.
            ++frame;
            stepFrames(1);
        }
    }

    std::vector<std::string> marks;
    int frame = 0;
};

TEST_F(CompositeTest, SequenceRunsZeroDurationActionsInTheirPlace) {
    // The first move ends on frame 30, and b and c run in that same frame, as they take no time.
    // The delay then ends on frame 60 together with d. The node starts at x 10, so it reaches 20.
    node->runAction(Sequence::create(mark("a"), MoveBy::create(0.5f, {10, 0}), mark("b"), mark("c"),
                                     DelayTime::create(0.5f), mark("d")));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    frames(30);
    EXPECT_EQ(marks, (std::vector<std::string>{"a@1", "b@30", "c@30", "d@60"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, SequenceOfInstantActionsRunsInOneFrameInOrder) {
    node->runAction(Sequence::create(mark("a"), Hide::create(), mark("b"), Show::create(), mark("c")));
    frames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"a@1", "b@1", "c@1"}));
    // Visible again because Show came after Hide; in the opposite order the node would end hidden.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, ShowAndHideInASequence) {
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), DelayTime::create(0.5f),
                                     Hide::create()));
    frames(29);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    frames(30);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(CompositeTest, NestedSequencesKeepTheirOrder) {
    // A quarter of a second is 15 frames. The inner sequence ends with b on frame 15, and the next
    // one starts with c in that same frame, so nesting adds no frame of its own.
    node->runAction(Sequence::create(mark("a"), Sequence::create(DelayTime::create(0.25f), mark("b")),
                                     Sequence::create(mark("c"), DelayTime::create(0.25f)), mark("d")));
    frames(30);
    EXPECT_EQ(marks, (std::vector<std::string>{"a@1", "b@15", "c@15", "d@30"}));
}

TEST_F(CompositeTest, CallbackThatRemovesItsNodeEndsTheSequenceAndFreesTheNode) {
    CountedNode* n = CountedNode::create();
    // The scene holds the node from here on, and the test keeps just a plain pointer. Removing it
    // in the callback therefore gives up the scene's hold while the node's own action is still
    // running.
    scene->addChild(n);
    ASSERT_EQ(CountedNode::alive, 1);
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      n->removeFromParent();
                                      // Still alive while its callback runs.
                                      n->setPosition(1, 1);
                                      marks.push_back("removed");
                                  }),
                                  mark("after")));
    // A second action on the same node, which must be dropped with it and not step a freed node.
    n->runAction(MoveBy::create(1, {5, 5}));
    // The delay of 0.1 seconds ends on the sixth frame. By the end of that step the node is freed,
    // and "after" does not run in it or in the ten frames that follow.
    frames(6);
    EXPECT_EQ(marks, std::vector<std::string>{"removed"});
    EXPECT_EQ(CountedNode::alive, 0);
    frames(10);
    EXPECT_EQ(marks, std::vector<std::string>{"removed"});
}

TEST_F(CompositeTest, RemoveSelfAfterAFadeRemovesTheNodeAndItsActions) {
    CountedNode* n = CountedNode::create();
    scene->addChild(n);
    n->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create(), mark("never")));
    frames(29);
    // The fixture's node and the fading one. The fade ends on frame 30, and the removal happens in
    // that same frame.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(CountedNode::alive, 0);
    frames(5);
    EXPECT_TRUE(marks.empty());
}

TEST_F(CompositeTest, RemoveSelfWithoutCleanupKeepsTheActionsForLater) {
    // The scene's hold ends with the removal, so the test needs one of its own to look at the node
    // afterwards and add it again.
    const RefPtr<Node> keep(node);
    node->runAction(Sequence::create(RemoveSelf::create(false), MoveBy::create(0.5f, {10, 0})));
    frames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    const float whenRemoved = node->getPositionX();
    frames(60);
    // Outside the scene the action stands still but is still listed as running. Once the node is
    // back, 30 frames are enough to finish the half-second move at 20.
    EXPECT_EQ(node->getPositionX(), whenRemoved);
    EXPECT_EQ(running(), 1u);
    scene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, SpawnRunsItsActionsTogetherAndLastsAsLongAsTheLongest) {
    node->setOpacity(200);
    node->runAction(Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f), mark("now")));
    // After half of the one-second move the node is at 10 + 50, while the shorter fade has already
    // finished.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    // The fade has ended; it no longer touches the opacity.
    node->setOpacity(90);
    frames(29);
    EXPECT_EQ(running(), 1u);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 90);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_EQ(marks, std::vector<std::string>{"now@1"});
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    // One run lasts 6 frames, so three runs take 18 and seven take 42. Zero runs still need one
    // frame, in which the action is found to be done.
    const struct {
        unsigned times;
        int frames;
    } cases[] = {{0, 1}, {1, 6}, {3, 18}, {7, 42}};
    for (const auto& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        int calls = 0;
        n->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++calls; })), c.times));
        // Stops one frame short of the end, where the last call must still be missing; the next
        // frame brings it.
        stepFrames(c.frames - 1);
        EXPECT_EQ(calls, c.times == 0 ? 0 : static_cast<int>(c.times) - 1) << c.times;
        stepFrames(1);
        EXPECT_EQ(calls, static_cast<int>(c.times)) << c.times;
        EXPECT_NEAR(n->getPositionX(), c.times, 1e-4) << c.times;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.times;
        // Further frames must not bring another call once the repeat has ended.
        stepFrames(20);
        EXPECT_EQ(calls, static_cast<int>(c.times)) << c.times;
    }
}

// A repeat with a fixed count may finish all its runs in one frame when they take no time. The
// endless one below must stop at one run per frame, or the frame would never end.
TEST_F(CompositeTest, RepeatOfAnInstantActionRunsAllTimesInOneFrame) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    stepFrames(1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatForeverKeepsTimeAcrossRuns) {
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++ticks; }))));
    stepFrames(15);
    EXPECT_EQ(ticks, 1);
    // 6000 frames are 100 seconds, which hold 400 runs of a quarter second. If a run dropped the
    // time left over from the one before, the losses would add up and the count would fall short.
    stepFrames(6000 - 15);
    EXPECT_EQ(ticks, 400);
    EXPECT_EQ(running(), 1u);
    node->stopAllActions();
    stepFrames(60);
    EXPECT_EQ(ticks, 400);
}

TEST_F(CompositeTest, RepeatForeverOfAnInstantSequenceRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    stepFrames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(CompositeTest, CallbackInsideARepeatMayStopIt) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        if (++calls == 3) node->stopAllActions();
    }))));
    // The first of the four calls stops all actions, this repeat included, in frame 1. The endless
    // action above has not reached its first callback by then, so calls is still 0.
    node->runAction(Repeat::create(CallFunc::create([&] { node->stopAllActions(); }), 4));
    stepFrames(1);
    EXPECT_EQ(running(), 0u);
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        if (++calls == 3) node->stopAllActions();
    }))));
    // The third call comes on frame 18 and stops the action from inside its own callback; the
    // other 42 frames must add nothing.
    stepFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, ClonedCompositesRunIndependently) {
    // The clone is made before the first frame and then wrapped in a repeat. Both copies call the
    // same mark, so it is recorded twice on frame 30, while each moves and scales its own node.
    auto* original =
        Sequence::create(MoveBy::create(0.5f, {10, 0}), Spawn::create(mark("x"), ScaleTo::create(0.5f, 2)));
    Node* other = Node::create();
    other->setPosition(10, 20);
    scene->addChild(other);
    node->runAction(original);
    other->runAction(Repeat::create(original->clone(), 1));
    frames(60);
    EXPECT_EQ(marks, (std::vector<std::string>{"x@30", "x@30"}));
    EXPECT_EQ(node->getPosition(), other->getPosition());
    EXPECT_EQ(other->getScale(), 2);
}

// Null entries in a list are skipped and the rest still run, so "only" is called. An empty
// sequence or spawn ends within the first frame. A repeat has nothing to run without its action,
// so create returns null.
TEST_F(CompositeTest, EmptyAndNullPartsAreHarmless) {
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    node->runAction(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}));
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{nullptr, mark("only")}));
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    frames(1);
    EXPECT_EQ(marks, std::vector<std::string>{"only@1"});
    EXPECT_EQ(running(), 0u);
}

}  // namespace
}  // namespace engine
