// Actions on the node tree: callbacks that remove their own node, and actions held off-scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class SequenceTest : public testing::EngineFixture {
protected:
    // The base set-up comes first, since runScene relies on the fixture being ready.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    std::vector<std::string> log;
    Scene* scene = nullptr;
};

// A node that says when it is deleted.
struct Watched : Node {
    // The destructor writes through log without a check, so nodes of this type are made here,
    // where it is set.
    static Watched* make(std::vector<std::string>* log) {
        auto* n = new Watched();
        n->init();
        n->autorelease();
        n->log = log;
        return n;
    }
    // The log must still exist when the last node goes, which is why it lives in the fixture and
    // not in a test body.
    ~Watched() override { log->push_back("deleted"); }
    std::vector<std::string>* log = nullptr;
};

TEST_F(SequenceTest, ACallbackRemovingItsOwnNodeEndsTheSequenceAndFreesTheNodeAfterwards) {
    const struct {
        const char* what;
        bool cleanup;
        std::vector<std::string> expected;
    } cases[] = {
        // With cleanup the sequence stops at once: the step after the callback never runs.
        {"with cleanup", true, {"moved", "removed", "deleted"}},
        // Without cleanup the sequence goes on with its node detached until it ends.
        {"without cleanup", false, {"moved", "removed", "after", "deleted"}},
    };
    for (const auto& c : cases) {
        // The earlier row's node has already logged its deletion by now, so clearing leaves
        // nothing of it to leak into this row.
        log.clear();
        Watched* node = Watched::make(&log);
        scene->addChild(node);
        // The move takes 0.1 s, or 6 frames, and the callbacks follow without a delay, so 30
        // frames are ample. The pool lets go of the node at the end of the first frame, so by the
        // time the callback removes it the scene's reference is gone too and something else must
        // keep it alive until the callback returns.
        node->runAction(Sequence::create(
            MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { log.push_back("moved"); }),
            CallFunc::create([&, node] {
                node->removeFromParentAndCleanup(c.cleanup);
                // Still alive while its own callback runs.
                log.push_back(node->getParent() ? "still attached" : "removed");
            }),
            CallFunc::create([&] { log.push_back("after"); })));
        stepFrames(30);
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(scene->getChildrenCount(), 0u) << c.what;
    }
}

TEST_F(SequenceTest, RemoveSelfAtTheEndOfASequenceDeletesTheNode) {
    Watched* node = Watched::make(&log);
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    // The delay of 0.5 s is 30 frames. After 29 the node must still be there, and two more pass
    // the deadline with one frame to spare.
    stepFrames(29);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"deleted"}));
}

TEST_F(SequenceTest, ACallbackMayRemoveAnotherNodeWithRunningActions) {
    Watched* victim = Watched::make(&log);
    scene->addChild(victim);
    victim->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    Node* killer = Node::create();
    scene->addChild(killer);
    killer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        // Takes away both the victim, whose action is still running, and the node that owns this
        // very callback.
        scene->removeAllChildren();
        log.push_back("cleared");
    })));
    stepFrames(20);
    // The order matters: "cleared" is logged after the removal, so the victim's deletion has to
    // wait until the callback has finished.
    EXPECT_EQ(log, (std::vector<std::string>{"cleared", "deleted"}));
}

TEST_F(SequenceTest, ActionsHoldWhileTheNodeIsOffTheRunningScene) {
    // The RefPtr keeps the node alive through the stretches in which it has no parent.
    RefPtr<Node> node = Node::create();
    // 60 units in one second is one unit a frame, so the position shows how many frames the action
    // has really run.
    node->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0) << "never entered";
    scene->addChild(node.get());
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // Without cleanup the action is held and not dropped. The node stays at 30 through the next 30
    // frames, and the last 30 on the scene bring it to 60.
    node->removeFromParentAndCleanup(false);
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3) << "held while off-scene";
    scene->addChild(node.get());
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    // An action that has finished is taken off the node, so the count falls back to 0.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
