/*
 * Runs timed actions on real nodes and compares what the nodes show half-way and at the end. Most
 * of it is one table: a row prepares a node, builds an action and names a reader that reduces the
 * node to two floats, so moves, scales, fades and tints share one loop. The remaining tests cover
 * what the table can't: zero duration, when the start value is taken, and cloning. Time advances
 * only through stepFrames, 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "tests/engine/actions_fixture.h"

namespace engine {
namespace {

using testing::ActionsTest;

// Two readings of a node (x and y of a position, two colour channels, ...).
struct Reading {
    float a = 0;
    // Stays 0 for properties with a single value, such as opacity, so the second comparison passes
    // trivially.
    float b = 0;
};

struct TimedCase {
    std::string name;
    // Runs after the node is placed and before the action starts, so the action begins from the
    // state set here.
    std::function<void(Node&)> setUp;
    // A factory rather than an action, because the table is built during static initialisation,
    // before the fixture has set anything up.
    std::function<Action*()> make;
    std::function<Reading(const Node&)> read;
    // Worked rows: scale by (3, 0.5) from 2 heads for (6, 1) and reads (4, 1.5) here. The bezier's
    // x offset is 0.375*0 + 0.375*100 + 0.125*100 = 50 and its y offset 0.375*100 + 0.375*100 =
    // 75, giving (60, 95) from (10, 20).
    Reading half;
    // Rotations end on the angle asked for, not on the one travelled to: 0 to 270 passes -45 on
    // the short way yet reads 270, and 350 to 10 passes 360 yet reads 10.
    Reading end;
};

Reading position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Reading scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
Reading rotation(const Node& n) { return {n.getRotation(), n.getRotationY()}; }
Reading opacity(const Node& n) { return {static_cast<float>(n.getOpacity()), 0}; }
// Reads red and green; blue is not compared.
Reading colour(const Node& n) { return {static_cast<float>(n.getColor().r), static_cast<float>(n.getColor().g)}; }

// Fills the set-up slot of rows that need none, since calling an empty std::function would throw.
void none(Node&) {}

// Every case runs one second from the fixture's node at (10, 20), scale 1, no rotation,
// opaque and white unless its set-up says otherwise.
const TimedCase kTimedCases[] = {
    {"move by", none, [] { return MoveBy::create(1, {100, -40}); }, position, {60, 0}, {110, -20}},
    {"move to", none, [] { return MoveTo::create(1, {50, 100}); }, position, {30, 60}, {50, 100}},
    {"scale to uniform", none, [] { return ScaleTo::create(1, 3); }, scale, {2, 2}, {3, 3}},
    {"scale to per axis", none, [] { return ScaleTo::create(1, 2, 0.5f); }, scale, {1.5f, 0.75f}, {2, 0.5f}},
    {"scale by from 2", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(1, 3, 0.5f); }, scale,
     {4, 1.5f}, {6, 1}},
    {"scale by uniform", none, [] { return ScaleBy::create(1, 0.5f); }, scale, {0.75f, 0.75f}, {0.5f, 0.5f}},
    {"rotate by", none, [] { return RotateBy::create(1, 90); }, rotation, {45, 0}, {90, 0}},
    {"rotate to goes the short way", none, [] { return RotateTo::create(1, 270); }, rotation, {-45, 0},
     {270, 0}},
    {"rotate to from 350 to 10", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
     rotation, {360, 0}, {10, 0}},
    {"rotate by about the vertical axis", none,
     [] { return RotateBy::create(1, 180, RotationAxis::Vertical); }, rotation, {0, 90}, {0, 180}},
    {"rotate to about the vertical axis", none,
     [] { return RotateTo::create(1, 90, RotationAxis::Vertical); }, rotation, {0, 45}, {0, 90}},
    {"fade out", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(1); }, opacity, {100, 0},
     {0, 0}},
    {"fade in", [](Node& n) { n.setOpacity(55); }, [] { return FadeIn::create(1); }, opacity, {155, 0},
     {255, 0}},
    {"fade to", none, [] { return FadeTo::create(1, 55); }, opacity, {155, 0}, {55, 0}},
    {"tint to", [](Node& n) { n.setColor({255, 0, 0}); }, [] { return TintTo::create(1, {55, 200, 0}); },
     colour, {155, 100}, {55, 200}},
    {"bezier by", none, [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, position,
     {60, 95}, {110, 20}},
    {"bezier to", none, [] { return BezierTo::create(1, {{10, 120}, {110, 120}, {110, 20}}); }, position,
     {60, 95}, {110, 20}},
    {"sine out ease on a move", none, [] { return EaseSineOut::create(MoveBy::create(1, {100, 0})); },
     position, {80.7107f, 20}, {110, 20}},
    // Back-in dips below 0 early on: the opacity is held at 255 instead of wrapping around.
    {"back in ease on a fade", none, [] { return EaseBackIn::create(FadeTo::create(1, 0)); }, opacity,
     {255, 0}, {0, 0}},
};

void expectReading(const Reading& actual, const Reading& expected, const std::string& what) {
    EXPECT_NEAR(actual.a, expected.a, 1e-3) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3) << what;
}

// A fresh node per row keeps one row's scale, colour or rotation out of the next.
TEST_F(ActionsTest, TimedActionsAtHalfTimeAndAtTheEnd) {
    for (const TimedCase& c : kTimedCases) {
        Node* n = Node::create();
        n->setPosition(10, 20);
        scene->addChild(n);
        c.setUp(*n);
        n->runAction(c.make());
        stepFrames(30);
        expectReading(c.read(*n), c.half, c.name + " at half time");
        // Frame 59 of 60: the action must still be there now and gone one frame later, which pins
        // the duration to the frame.
        stepFrames(29);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << c.name << " ended early";
        stepFrames(1);
        expectReading(c.read(*n), c.end, c.name + " at the end");
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name << " still runs";
        n->removeFromParent();
    }
}

// With no duration there is no fraction to divide out; the first frame must put the node on the
// target and finish the action.
TEST_F(ActionsTest, ZeroDurationActionEndsOnItsFirstFrame) {
    node->runAction(MoveTo::create(0, {1, 2}));
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_EQ(running(), 0u);
}

// The node moves after the action is created but before it runs. Starting from (100, 0) gives x 50
// at half time; a start taken at creation, from x 10, would give 5.
TEST_F(ActionsTest, MoveStartsFromWhereTheNodeIsWhenItStarts) {
    Action* move = MoveTo::create(1, {0, 0});
    node->setPosition(100, 0);
    node->runAction(move);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(ActionsTest, CloneRunsLikeTheOriginalOnAnotherNode) {
    Node* other = Node::create();
    other->setPosition(10, 20);
    scene->addChild(other);
    auto* original = BezierTo::create(1, {{10, 120}, {110, 120}, {110, 20}});
    original->setTag(7);
    node->runAction(original);
    // Cloned after the original was started, yet the copy must begin afresh from the other node's
    // own position.
    other->runAction(original->clone());
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    // The clone is still running at half time, so a null result means that the tag was not copied.
    EXPECT_EQ(other->getActionByTag(7), nullptr);
}

}  // namespace
}  // namespace engine
