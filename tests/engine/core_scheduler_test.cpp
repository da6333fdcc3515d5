/*
 * Drives the director's scheduler frame by frame and counts the callbacks. Timers are identified
 * by a target and a key, and update callbacks by their target; the targets are often plain local
 * ints, as just their address matters. Callbacks write to locals of the test, so those must
 * outlive the frames stepped. The expected numbers rest on 60 frames to the second. Later tests go
 * through nodes, whose timers also depend on whether the node is in the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class SchedulerTest : public testing::EngineFixture {
protected:
    // Fetched from the director on each call, so timers added here are the ones that
    // director()->step advances.
    Scheduler& scheduler() { return *director()->getScheduler(); }
};

TEST_F(SchedulerTest, OneSecondTimerTicksExactlyOncePerSecondWithoutDrift) {
    int ticks = 0;
    int object = 0;
    std::vector<int> framesOfTicks;
    int frame = 0;
    scheduler().schedule([&](float) { ++ticks; framesOfTicks.push_back(frame); }, &object, 1.0f,
                         REPEAT_FOREVER, 0, false, "tick");
    // Uses the outer frame variable, which the callback captured by reference, so each tick
    // records the frame it fell in. 6000 frames are 100 seconds, and tick i must land exactly on
    // frame 60 x (i + 1); rounding that built up over the run would shift the later ones.
    for (frame = 1; frame <= 6000; ++frame) director()->step(kFrame);
    EXPECT_EQ(ticks, 100);
    ASSERT_EQ(framesOfTicks.size(), 100u);
    for (std::size_t i = 0; i < framesOfTicks.size(); ++i) EXPECT_EQ(framesOfTicks[i], 60 * int(i + 1));
}

TEST_F(SchedulerTest, RepeatDelayAndIntervalTable) {
    // repeat counts the calls after the first, so 2 means three calls. A delay replaces the first
    // interval: with interval 1, repeat 1 and delay 2 the calls come at frames 120 and 180. An
    // interval of 0.01 s is shorter than a frame, so several calls fall into one frame and 60
    // frames give 100.
    const struct {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedCalls;
        int firstFrame;
    } cases[] = {
        {"every frame for ever", 0, REPEAT_FOREVER, 0, 10, 10, 1},
        {"repeat 2 means three calls", 0.5f, 2, 0, 600, 3, 30},
        {"delay before the first call", 1, 1, 2, 600, 2, 120},
        {"once after a delay", 0, 0, 0.25f, 600, 1, 15},
        {"once at once", 0, 0, 0, 600, 1, 1},
        {"interval shorter than a frame catches up", 0.01f, REPEAT_FOREVER, 0, 60, 100, 1},
    };
    for (const auto& c : cases) {
        // Clears the earlier row's timers. One that repeats for ever would otherwise go on calling
        // a lambda whose captured locals ended with that row.
        director()->reset();
        int object = 0;
        int calls = 0;
        int first = 0;
        int frame = 0;
        scheduler().schedule([&](float) { if (calls++ == 0) first = frame; }, &object, c.interval,
                             c.repeat, c.delay, false, "t");
        for (frame = 1; frame <= c.frames; ++frame) director()->step(kFrame);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
        EXPECT_EQ(first, c.firstFrame) << c.what;
        // A timer with a finite repeat removes itself after its last call, and one that repeats
        // for ever must still be there.
        EXPECT_EQ(scheduler().isScheduled("t", &object), c.repeat == REPEAT_FOREVER) << c.what;
    }
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    int object = 0;
    int first = 0;
    int second = 0;
    scheduler().schedule([&](float) { ++first; }, &object, 0, REPEAT_FOREVER, 0, false, "k");
    // Same target and same key: the first callback is dropped before it has run once.
    scheduler().schedule([&](float) { ++second; }, &object, 0, REPEAT_FOREVER, 0, false, "k");
    int other = 0;
    int otherCalls = 0;
    scheduler().schedule([&](float) { ++otherCalls; }, &other, 0, REPEAT_FOREVER, 0, false, "k");
    stepFrames(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(otherCalls, 5) << "the same key on another target is another timer";
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleThemselves) {
    int object = 0;
    int calls = 0;
    int replacementCalls = 0;
    scheduler().schedule(
        [&](float) {
            ++calls;
            // Removes the timer whose callback is running now, and the code after it still uses
            // the lambda's captures, so the callback must be kept until it returns.
            scheduler().unschedule("self", &object);
            scheduler().schedule([&](float) { ++replacementCalls; }, &object, 0, REPEAT_FOREVER, 0,
                                 false, "self");
        },
        &object, 0, REPEAT_FOREVER, 0, false, "self");
    int other = 0;
    int otherCalls = 0;
    scheduler().schedule([&](float) { ++otherCalls; scheduler().unscheduleAll(); }, &other, 0,
                         REPEAT_FOREVER, 0, false, "stopper");
    // In this single frame the first callback swaps itself for the replacement, and the stopper
    // then clears everything. The replacement must not run in the frame it was added.
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 1);
    stepFrames(3);
    EXPECT_EQ(replacementCalls, 0) << "unscheduleAll from a callback also removed the replacement";
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    scheduler().scheduleUpdate(&a, 5, [&](float) { order.push_back("a5"); }, false);
    scheduler().scheduleUpdate(&b, -1, [&](float) { order.push_back("b-1"); }, false);
    scheduler().scheduleUpdate(&c, 5, [&](float) { order.push_back("c5"); }, false);
    scheduler().scheduleUpdate(&d, 0, [&](float) { order.push_back("d0"); }, false);
    stepFrames(1);
    // Lower priorities run first. a and c share priority 5, so they keep the order in which they
    // were scheduled.
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "d0", "a5", "c5"}));
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirTime) {
    int object = 0;
    int calls = 0;
    scheduler().schedule([&](float) { ++calls; }, &object, 1.0f, REPEAT_FOREVER, 0, false, "t");
    stepFrames(30);
    scheduler().pauseTarget(&object);
    stepFrames(600);
    EXPECT_EQ(calls, 0);
    scheduler().resumeTarget(&object);
    // The 30 frames before the pause still count: 30 + 29 = 59 is one short of the second, and the
    // next frame fires. The 600 paused frames add nothing.
    stepFrames(29);
    EXPECT_EQ(calls, 0);
    stepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeTimersRunOnlyWhileTheNodeIsInTheRunningScene) {
    Scene* scene = runScene();
    // Holds the node while it has no parent, as the frames stepped off the scene drain the pool.
    const RefPtr<Node> node = Node::create();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "count");
    stepFrames(3);
    EXPECT_EQ(calls, 0) << "not yet in the scene";
    scene->addChild(node.get());
    stepFrames(3);
    EXPECT_EQ(calls, 3);
    // False means no cleanup: the timer is paused and stays registered, so adding the node again
    // takes the count from 3 to 5.
    node->removeFromParentAndCleanup(false);
    stepFrames(3);
    EXPECT_EQ(calls, 3) << "removed without cleanup: held";
    EXPECT_TRUE(node->isScheduled("count"));
    scene->addChild(node.get());
    stepFrames(2);
    EXPECT_EQ(calls, 5) << "resumed when added again";
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("count")) << "cleanup unschedules";
}

TEST_F(SchedulerTest, NodeUpdateHookAndOwnerKeptAliveDuringItsCall) {
    struct SelfRemoving : Node {
        int updates = 0;
        void update(float) override {
            ++updates;
            removeFromParent();
            // Still alive here: the scheduler holds the node for the length of the call.
            setTag(updates);
        }
    };
    Scene* scene = runScene();
    auto* node = new SelfRemoving();
    node->init();
    node->autorelease();
    scene->addChild(node);
    node->scheduleUpdate();
    stepFrames(3);
    // Checks just the scene, because node may already be deleted and must not be read.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNoTimerBehind) {
    Scene* scene = runScene();
    int calls = 0;
    {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule([&](float) { ++calls; }, 0, "t");
        // Leaves the timer registered with a node that no longer has a parent. The pool drops the
        // last reference during the steps that follow, and destroying the node has to take its
        // timer along.
        scene->removeChild(node, false);
    }
    stepFrames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
