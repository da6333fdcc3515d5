/*
 * Sends touches and keys through the director into a running scene and checks which nodes receive
 * them and in what order. The nodes are mostly pads, squares that write each event they get into a
 * log, so that a test builds a few of them, sends the phases of a touch and compares the log with
 * the expected lines. A pad keeps only a pointer to its log, which therefore has to outlive it.
 * The last tests reach a node by its name or path instead of a point, and tell from the log
 * whether the right one was hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/NodeFinder.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A touchable square that records what reaches it.
struct Pad : Node {
    // The pad is autoreleased, so it has to be added to a parent before the pool is drained. With
    // its origin left at 0,0 every pad covers the same square, and only the drawing order decides
    // which is on top.
    static Pad* make(const std::string& name, std::vector<std::string>* log, bool swallow = true) {
        auto* pad = new Pad();
        pad->init();
        pad->autorelease();
        pad->setName(name);
        pad->setContentSize({100, 100});
        pad->log = log;
        pad->swallow = swallow;
        return pad;
    }
    bool isTouchTarget() const override { return enabled; }
    bool swallowsTouches() const override { return swallow; }
    // Logs before it answers, so a pad that refuses the touch still shows that it was asked.
    bool onTouchBegan(const Touch&) override {
        log->push_back(getName() + " began");
        return claims;
    }
    void onTouchMoved(const Touch& t) override {
        log->push_back(getName() + " moved " + std::to_string(int(t.location.x)));
    }
    void onTouchEnded(const Touch&) override {
        log->push_back(getName() + " ended");
        // Comes last, because removal may drop the last reference the scene holds; nothing of the
        // pad is used after it.
        if (removeOnEnded) removeFromParent();
    }
    void onTouchCancelled(const Touch&) override { log->push_back(getName() + " cancelled"); }
    // Does not depend on enabled, which governs touches only.
    bool isKeyListener() const override { return true; }
    void onKeyReleased(KeyCode) override { log->push_back(getName() + " key"); }

    std::vector<std::string>* log = nullptr;
    bool enabled = true;
    bool swallow = true;
    bool claims = true;
    bool removeOnEnded = false;
};

class InputTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    void tap(const Vec2& p) {
        director()->touch(TouchPhase::Began, p);
        director()->touch(TouchPhase::Ended, p);
    }
    std::vector<std::string> log;
    Scene* scene = nullptr;
};

TEST_F(InputTest, TopmostTargetByZOrderAndDrawOrderClaimsTheTouch) {
    const struct {
        const char* what;
        int zA, zB;
        float globalA, globalB;
        const char* expected;
    } cases[] = {
        {"later added is on top", 0, 0, 0, 0, "b"},
        {"higher local z is on top", 1, 0, 0, 0, "a"},
        {"global z beats draw order", 0, 0, 1, 0, "a"},
    };
    for (const auto& c : cases) {
        log.clear();
        // Takes away the pads of the case before, which would otherwise lie under the tap too.
        scene->removeAllChildren();
        Pad* a = Pad::make("a", &log);
        Pad* b = Pad::make("b", &log);
        a->setGlobalZOrder(c.globalA);
        b->setGlobalZOrder(c.globalB);
        scene->addChild(a, c.zA);
        scene->addChild(b, c.zB);
        tap({50, 50});
        // Both pads swallow, so only the upper one appears. With everything equal that is b, added
        // later; a local z of 1 or a global z of 1 lifts a above it.
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.expected) + " began",
                                                 std::string(c.expected) + " ended"}))
            << c.what;
    }
}

TEST_F(InputTest, ChildrenWithNegativeZLieUnderTheirParent) {
    // No pad swallows here, so the touch passes through all three and the log shows the order from
    // top to bottom.
    Pad* parent = Pad::make("parent", &log, false);
    scene->addChild(parent);
    parent->addChild(Pad::make("under", &log, false), -1);
    parent->addChild(Pad::make("over", &log, false), 1);
    director()->touch(TouchPhase::Began, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"over began", "parent began", "under began"}));
}

TEST_F(InputTest, HiddenDisabledAndMissedTargetsAreSkipped) {
    // Added first and so below all the others: it gets the tap only if every one above is skipped.
    // Each of those fails for its own reason: not a target, hidden, inside a hidden parent, or 500
    // to the right of the tap.
    Pad* bottom = Pad::make("bottom", &log);
    scene->addChild(bottom);
    Pad* disabled = Pad::make("disabled", &log);
    disabled->enabled = false;
    scene->addChild(disabled);
    Pad* hidden = Pad::make("hidden", &log);
    hidden->setVisible(false);
    scene->addChild(hidden);
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(Pad::make("inHidden", &log));
    scene->addChild(hiddenParent);
    Pad* elsewhere = Pad::make("elsewhere", &log);
    elsewhere->setPosition(500, 0);
    scene->addChild(elsewhere);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"bottom began", "bottom ended"}));
}

TEST_F(InputTest, SwallowingClaimerBlocksWhatLiesBelowOthersPassItOn) {
    Pad* bottom = Pad::make("bottom", &log);
    Pad* passer = Pad::make("passer", &log, false);
    Pad* refuser = Pad::make("refuser", &log);
    // The refuser swallows, but swallowing counts only for a node that claims the touch, so the
    // pads below are still asked. Having refused, it gets neither the move nor the end.
    refuser->claims = false;
    scene->addChild(bottom);
    scene->addChild(passer);
    scene->addChild(refuser);
    director()->touch(TouchPhase::Began, {50, 50});
    director()->touch(TouchPhase::Moved, {60, 50});
    director()->touch(TouchPhase::Ended, {60, 50});
    // Comes after the touch has ended and must reach nobody, hence no "moved 70" in the log.
    director()->touch(TouchPhase::Moved, {70, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"refuser began", "passer began", "bottom began",
                                             "passer moved 60", "bottom moved 60", "passer ended",
                                             "bottom ended"}));
    log.clear();
    bottom->swallow = true;
    // Now the passer claims and swallows, so the bottom pad is not even asked.
    passer->swallow = true;
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"refuser began", "passer began", "passer ended"}));
}

TEST_F(InputTest, SwallowingLayerBlocksTheScreenBehindIt) {
    scene->addChild(Pad::make("button", &log));
    Layer* modal = Layer::create();
    modal->setTouchEnabled(true);
    modal->setSwallowsTouches(true);
    // Returning true claims the touch, and together with swallowing this keeps it from the button
    // below.
    modal->onBegan = [&](const Touch&) { log.push_back("modal"); return true; };
    scene->addChild(modal);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"modal"}));
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnNode) {
    Pad* pad = Pad::make("pad", &log);
    pad->removeOnEnded = true;
    scene->addChild(pad);
    tap({50, 50});
    // The pad left the scene inside its own handler. Draining the pool releases what it still
    // holds, so that a use of the freed pad would show here.
    AutoreleasePool::drain();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad ended"}));
}

TEST_F(InputTest, ANewTouchCancelsTheOneInProgress) {
    scene->addChild(Pad::make("pad", &log));
    director()->touch(TouchPhase::Began, {10, 10});
    // The first touch has not ended. The pad must hear of its cancellation before the new one
    // begins, or it would have two open at once.
    director()->touch(TouchPhase::Began, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad cancelled", "pad began"}));
}

TEST_F(InputTest, KeysReachEveryListenerTopmostFirst) {
    Pad* low = Pad::make("low", &log);
    // Visibility does not matter for keys, unlike for touches: the hidden pad is still called,
    // last because its z of 0 is below 5 and 1.
    low->setVisible(false);
    scene->addChild(low);
    scene->addChild(Pad::make("high", &log), 5);
    Layer* layer = Layer::create();
    layer->setKeyboardEnabled(true);
    layer->onKey = [&](KeyCode code) { log.push_back(code == KeyCode::Back ? "layer back" : "?"); };
    scene->addChild(layer, 1);
    director()->key(KeyCode::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"high key", "layer back", "low key"}));
}

TEST_F(InputTest, TapByNameHitsTheNodeAtItsWorldCentre) {
    Node* panel = Node::create();
    panel->setPosition(300, 200);
    // Scale and offset make the button's local 100,100 the world point 350,250 (300 + 0.5 * 100,
    // 200 + 0.5 * 100). A tap worked out from local coordinates alone would miss it.
    panel->setScale(0.5f);
    scene->addChild(panel);
    // Has the same name and comes before the button, so the search must pass over hidden nodes
    // instead of stopping at the first match. Once the button is hidden too, no match is left.
    Pad* hiddenTwin = Pad::make("Button_ok", &log);
    hiddenTwin->setVisible(false);
    panel->addChild(hiddenTwin);
    Pad* button = Pad::make("Button_ok", &log);
    button->setPosition(100, 100);
    panel->addChild(button);
    Pad* other = Pad::make("other", &log);
    scene->addChild(other);
    EXPECT_TRUE(tapNodeByName("Button_ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"Button_ok began", "Button_ok ended"}));
    EXPECT_FALSE(tapNodeByName("Button_missing"));
    button->setVisible(false);
    EXPECT_FALSE(tapNodeByName("Button_ok"));
}

// A path names a node below a named parent where the name repeats: the first shown parent
// that holds it counts, a hidden parent is passed over, and a path that leads nowhere fails.
TEST_F(InputTest, TapByPathHitsTheNodeBelowTheNamedParent) {
    // All the pads share one name, so each panel writes to a log of its own to tell which was hit.
    std::vector<std::string> first, hidden, second;
    // Panels stand 200 apart and pads are 100 wide, so no tap can land on a pad of another panel.
    const auto panel = [&](const char* name, float x, std::vector<std::string>* pads, bool withButton) {
        Node* p = Node::create();
        p->setPosition(x, 0);
        if (withButton) p->addChild(Pad::make("Button_x", pads));
        scene->addChild(p, 0, name);
        return p;
    };
    panel("Panel_a", 0, &first, true);
    panel("Panel_b", 200, &hidden, true)->setVisible(false);
    panel("Panel_c", 400, nullptr, false);
    // The second Panel_c. The first holds no button, so the search has to go on to this one, where
    // the button sits one level deeper inside an unnamed node: a path step need not be a direct
    // child.
    Node* wrapper = panel("Panel_c", 600, nullptr, false);
    Node* inner = Node::create();
    inner->addChild(Pad::make("Button_x", &second));
    wrapper->addChild(inner);
    EXPECT_TRUE(tapNodeByName("Panel_c/Button_x"));
    EXPECT_EQ(second, (std::vector<std::string>{"Button_x began", "Button_x ended"}));
    EXPECT_TRUE(first.empty());
    // Three ways to fail: the parent is hidden, the child does not exist, or the names stand in
    // the wrong order.
    EXPECT_FALSE(tapNodeByName("Panel_b/Button_x"));
    EXPECT_FALSE(tapNodeByName("Panel_a/Button_y"));
    EXPECT_FALSE(tapNodeByName("Button_x/Panel_a"));
    EXPECT_TRUE(hidden.empty());
    // A bare name takes the first shown match, the pad in Panel_a, whose log was empty until now
    // and gets its began and ended lines.
    EXPECT_TRUE(tapNodeByName("Button_x"));
    EXPECT_EQ(first.size(), 2u);
}

}  // namespace
}  // namespace engine
