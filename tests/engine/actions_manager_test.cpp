/*
 * Exercises the bookkeeping around running actions: which ones advance, in what order, who keeps
 * actions and targets alive, and what happens when a callback changes the set in the middle of a
 * frame. Nodes hand their actions over with runAction and frames step them; actions hold while
 * their node is outside the running scene or the director is paused. Lifetimes are observed
 * through reference counts and the static CountedNode::alive, so a node leaked by one test would
 * upset the counts of later ones. The last test drives an ActionManager of its own, without a
 * director.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/actions_fixture.h"

namespace engine {
namespace {

using testing::ActionsTest;
using testing::CountedNode;

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneHold) {
    // Held by a RefPtr because no parent owns the node before it is added or between its two stays
    // in the scene.
    const RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(30);
    EXPECT_EQ(outside->getPositionX(), 0);
    scene->addChild(outside.get());
    stepFrames(30);
    EXPECT_NEAR(outside->getPositionX(), 30, 1e-3);
    // Passing false keeps the actions through the removal. The 30 frames outside don't count
    // towards the move, which resumes at 30 and ends at 60.
    outside->removeFromParentAndCleanup(false);
    stepFrames(30);
    EXPECT_NEAR(outside->getPositionX(), 30, 1e-3);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);
    scene->addChild(outside.get());
    stepFrames(30);
    EXPECT_NEAR(outside->getPositionX(), 60, 1e-3);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 0u);
}

// The child never leaves its parent; it must hold because an ancestor left the scene.
TEST_F(ActionsTest, ActionsOfAChildHoldWhileItsParentIsOffScene) {
    const RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent.get());
    child->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(30);
    parent->removeFromParentAndCleanup(false);
    stepFrames(30);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);
    scene->addChild(parent.get());
    stepFrames(30);
    EXPECT_NEAR(child->getPositionX(), 60, 1e-3);
}

TEST_F(ActionsTest, PausedDirectorHoldsActions) {
    node->runAction(MoveBy::create(1, {60, 0}));
    director()->pause();
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 10);
    director()->resume();
    stepFrames(30);
    // The fixture's node starts at x 10 and half of 60 is added, so the paused frames contributed
    // nothing.
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
}

TEST_F(ActionsTest, StopByTagStopsOnlyThatAction) {
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(1);
    Action* fade = FadeTo::create(1, 0);
    fade->setTag(2);
    node->runAction(move);
    node->runAction(fade);
    EXPECT_EQ(node->getActionByTag(1), move);
    EXPECT_EQ(node->getActionByTag(2), fade);
    stepFrames(30);
    node->stopActionByTag(1);
    // An unknown tag is ignored: the fade must still be running afterwards and reach 0.
    node->stopActionByTag(99);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(running(), 1u);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
}

// Tags need not be unique. The action added first is the one stopped, so the move never happens
// and the scaling completes.
TEST_F(ActionsTest, StopByTagStopsTheFirstOfTwoWithTheSameTag) {
    Action* first = MoveBy::create(1, {60, 0});
    Action* second = ScaleTo::create(1, 2);
    first->setTag(5);
    second->setTag(5);
    node->runAction(first);
    node->runAction(second);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), second);
    stepFrames(60);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(ActionsTest, StopAllAndStopOneAction) {
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(ScaleTo::create(1, 2));
    node->stopAction(move);
    EXPECT_EQ(running(), 1u);
    node->stopAllActions();
    EXPECT_EQ(running(), 0u);
    // Neither action was stepped before it was stopped, so starting one alone must leave position
    // and scale untouched.
    stepFrames(60);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 1);
}

TEST_F(ActionsTest, FinishedAndStoppedActionsAreDetachedAndReleased) {
    const RefPtr<Action> finished(MoveBy::create(0.5f, {1, 0}));
    const RefPtr<Action> stopped(MoveBy::create(1, {1, 0}));
    node->runAction(finished.get());
    node->runAction(stopped.get());
    stepFrames(1);
    // One reference belongs to the RefPtr and one to the running action's bookkeeping. The frame
    // before this check has already released the reference held by the autorelease pool.
    EXPECT_EQ(finished->getReferenceCount(), 2u);
    // 1 + 29 frames complete the half-second move.
    stepFrames(29);
    EXPECT_EQ(finished->getTarget(), nullptr);
    EXPECT_EQ(finished->getReferenceCount(), 1u);
    node->stopAction(stopped.get());
    EXPECT_EQ(stopped->getTarget(), nullptr);
    EXPECT_EQ(stopped->getReferenceCount(), 1u);
}

TEST_F(ActionsTest, TheTargetLivesWhileItHasActions) {
    CountedNode* loose = CountedNode::create();
    loose->runAction(MoveBy::create(1, {1, 0}));
    // The node has no parent, and these frames drain the pool, so the running action alone keeps
    // it alive.
    stepFrames(2);
    EXPECT_EQ(CountedNode::alive, 1);
    // Drops the last reference and so deletes the node during its own member call; loose must not
    // be used after this line.
    loose->stopAllActions();
    EXPECT_EQ(CountedNode::alive, 0);
}

// An action has one target at a time. Giving a running action to a second node is ignored, and the
// first node's move goes on undisturbed.
TEST_F(ActionsTest, ARunningActionCannotStartTwice) {
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
}

// The callback was added first and so steps first. The move behind it must not take even its first
// step of 1, which would leave x at 11.
TEST_F(ActionsTest, CallbackStoppingItsNodesActionsStopsThoseAfterItInTheSameFrame) {
    node->runAction(CallFunc::create([this] { node->stopAllActions(); }));
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, CallbackStoppingALaterActionByTag) {
    node->runAction(CallFunc::create([this] { node->stopActionByTag(3); }));
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(3);
    node->runAction(move);
    // Sits behind the action removed in mid-step. If the removal made the loop skip it for one
    // frame, it would be at 29/30 of its time after 30 frames, not at scale 2.
    node->runAction(ScaleTo::create(0.5f, 2));
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 2);
}

// Holds for the stepping node and for another one alike: no movement in the callback's frame, then
// 30 full frames of it.
TEST_F(ActionsTest, ActionsStartedFromACallbackBeginOnTheNextFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(CallFunc::create([this, other] {
        node->runAction(MoveBy::create(1, {60, 0}));
        other->runAction(MoveBy::create(1, {60, 0}));
    }));
    stepFrames(1);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 0);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
}

TEST_F(ActionsTest, CallbackRemovingAnotherNodeWithActions) {
    CountedNode* victim = CountedNode::create();
    scene->addChild(victim);
    victim->runAction(MoveBy::create(1, {60, 0}));
    // The lambda keeps a raw pointer, which is enough because CallFunc fires once, while the
    // victim still lives in the scene.
    node->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    stepFrames(2);
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(ActionsTest, CallbackReplacingTheSceneOrResettingTheDirectorIsSafe) {
    CountedNode* n = CountedNode::create();
    scene->addChild(n);
    // The reset strikes while this node's sequence is being stepped, with a move still to come in
    // the sequence and a second action queued behind it. The second frame then runs with no scene
    // at all.
    n->runAction(Sequence::create(CallFunc::create([] { Director::getInstance()->reset(); }),
                                  MoveBy::create(1, {60, 0})));
    n->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(2);
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(ActionsTest, ResetDropsEveryActionAndReleasesTheTargets) {
    for (int i = 0; i < 3; ++i) {
        CountedNode* n = CountedNode::create();
        // The nodes are in no scene and the actions never finish, so the reset is what has to let
        // them go.
        n->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    }
    stepFrames(1);
    EXPECT_EQ(CountedNode::alive, 3);
    director()->reset();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST(ActionManagerAlone, StepsTargetsInTheOrderTheyCameAndHoldsPausedOnes) {
    ActionManager manager;
    const RefPtr<Node> a(Node::create());
    const RefPtr<Node> b(Node::create());
    const RefPtr<Node> held(Node::create());
    std::vector<char> order;
    const auto record = [&](char c) { return CallFunc::create([&order, c] { order.push_back(c); }); };
    // The last argument says whether the target is added paused. Order goes by target, then by
    // action within it: 'B' is added last but runs right after 'b', ahead of 'a'.
    manager.addAction(record('b'), b.get(), false);
    manager.addAction(record('h'), held.get(), true);
    manager.addAction(record('a'), a.get(), false);
    manager.addAction(record('B'), b.get(), false);
    manager.update(1.0f / 60);
    EXPECT_EQ(order, (std::vector<char>{'b', 'B', 'a'}));
    // The instant actions of a and b are already spent, so the second update adds just the held
    // 'h'.
    manager.resumeTarget(held.get());
    manager.update(1.0f / 60);
    EXPECT_EQ(order, (std::vector<char>{'b', 'B', 'a', 'h'}));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(held.get()), 0u);
    // No director frame runs here to drain the pool, so the autoreleased nodes and actions are
    // released by hand.
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace engine
