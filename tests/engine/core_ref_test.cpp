/*
 * Checks who keeps an object alive: the autorelease pool, a parent node, a RefPtr or a handler
 * that is still running. Live objects are counted in constructors and destructors, so a test can
 * tell the moment of deletion without touching freed memory. Stepping the director ends a frame
 * and drains the pool, after which just the real owners remain. Removing an owner then has to
 * bring the count down at once, or once the running handler has returned.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RefTest : public testing::EngineFixture {};

// A node that counts its live instances.
struct Counted : Node {
    // Shared by the tests of this class, so each test that reads it sets it to 0 first.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static Counted* make() {
        auto* n = new Counted();
        n->init();
        n->autorelease();
        return n;
    }
};

TEST_F(RefTest, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessOwned) {
    Counted::alive = 0;
    Node* parent = Counted::make();
    // Carries parent past the end of the frame and is paired with the release at the end of the
    // test.
    parent->retain();
    Node* kept = Counted::make();
    Counted::make();
    parent->addChild(kept);
    // One reference is the pool's and one is the parent's. The step drops the pool's, which leaves
    // 1 for kept and deletes the third node, which had no other owner.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_EQ(Counted::alive, 3);
    director()->step(kFrame);
    EXPECT_EQ(Counted::alive, 2) << "the unowned one went at the end of the frame";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    parent->removeChild(kept);
    EXPECT_EQ(Counted::alive, 1) << "removing the last owner deletes at once";
    parent->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, RefPtrOwnsCopiesAndMovesOneReference) {
    Counted::alive = 0;
    RefPtr<Node> a = Counted::make();
    // Drops the pool's reference so that the counts below show just the RefPtr holders.
    AutoreleasePool::drain();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    RefPtr<Node> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // A move hands the reference over: b becomes empty and the count stays at 2, for a and c.
    RefPtr<Node> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c->getReferenceCount(), 2u);
    a = c;
    EXPECT_EQ(c->getReferenceCount(), 2u) << "self-assignment through another holder";
    a.reset();
    c = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, ReleasesThatAutoreleaseMoreAreDrainedInTheSameFrame) {
    struct Chain : Ref {
        explicit Chain(int links, int* count) : depth(links), alive(count) { ++*alive; }
        ~Chain() override {
            --*alive;
            // Runs while the pool is being drained and puts a new object into it. Starting at
            // depth 3, four objects live in turn, with depths 3, 2, 1 and 0, and the last adds
            // none. A drain that made one pass over its starting contents would leave depth 2
            // behind.
            if (depth > 0) (new Chain(depth - 1, alive))->autorelease();
        }
        int depth;
        int* alive;
    };
    int alive = 0;
    (new Chain(3, &alive))->autorelease();
    director()->step(kFrame);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(AutoreleasePool::size(), 0u);
}

TEST_F(RefTest, AScreenRemovingItselfFromItsHandlersIsFreedOnlyAfterwards) {
    Counted::alive = 0;
    Scene* scene = runScene();
    // A screen-like layer that closes itself on touch end and from a timer: both paths must
    // leave it alive until the handler has returned.
    struct Screen : Layer {
        int handled = 0;
    };
    for (const bool viaTimer : {false, true}) {
        auto* screen = new Screen();
        screen->init();
        screen->autorelease();
        // Stands in as a witness for the screen: part is owned by it alone after the next step, so
        // the count reaches 0 when the screen is destroyed.
        Counted* part = Counted::make();
        screen->addChild(part);
        scene->addChild(screen);
        screen->setTouchEnabled(true);
        screen->onBegan = [](const Touch&) { return true; };
        screen->onEnded = [screen](const Touch&) {
            screen->removeFromParent();
            ++screen->handled;
        };
        if (viaTimer) {
            screen->scheduleOnce([screen](float) {
                screen->removeFromParent();
                ++screen->handled;
            }, 0.5f, "close");
        }
        // Ends the frame so the pool lets go of screen and part. From here the scene holds the
        // screen, and removing it inside a handler could delete it on the spot.
        director()->step(kFrame);
        EXPECT_EQ(Counted::alive, 1);
        if (viaTimer) {
            stepFrames(30);
        } else {
            // No frame is stepped after the touch, so the screen must already be freed when the
            // second call returns.
            director()->touch(TouchPhase::Began, {10, 10});
            director()->touch(TouchPhase::Ended, {10, 10});
        }
        EXPECT_EQ(Counted::alive, 0) << (viaTimer ? "timer" : "touch");
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
