/*
 * Builds small node trees and checks child order, lookup, enter and exit calls, transforms,
 * opacity and colour, name search and the text dump. Tests that need entering or dumping attach
 * their nodes to a running scene, while the others work on loose trees and drain the autorelease
 * pool as their last step. Raw node pointers stay usable up to that drain because the pool still
 * holds a count on each node, even one just removed from its parent. Recorder nodes write to a log
 * in the fixture, so the order of calls can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/NodeFinder.h"
#include "engine/core/TreeDump.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class NodeTest : public testing::EngineFixture {
protected:
    // Outlives the scene, which is only torn down after each test.
    std::vector<std::string> log;
};

// Records enter/exit calls and can change the tree from inside them.
struct Recorder : Node {
    // The caller gets no count of its own: a recorder that no parent has taken by the next drain
    // is gone. The log is only pointed to, so it must outlive the node.
    static Recorder* make(const std::string& name, std::vector<std::string>* log) {
        auto* node = new Recorder();
        node->init();
        node->autorelease();
        node->setName(name);
        node->log = log;
        return node;
    }
    void onEnter() override {
        // The line is written before the base call because that call enters the children. This
        // puts "enter outer" ahead of "enter inner".
        log->push_back("enter " + getName());
        Node::onEnter();
        // The hook comes last, once this node and its children have entered, but while the parent
        // may still be partway through its own children.
        if (onEnterHook) onEnterHook();
    }
    void onExit() override {
        // The reverse of onEnter: the base call lets the children leave first, so "exit inner" is
        // logged before "exit outer".
        Node::onExit();
        log->push_back("exit " + getName());
    }
    std::vector<std::string>* log = nullptr;
    std::function<void()> onEnterHook;
};

// Reads the names in the order getChildren gives them, which is the order under test.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const Node* child : parent.getChildren()) out.push_back(child->getName());
    return out;
}

// The tolerance absorbs the rounding of sines and cosines, and the label tells which table row
// failed.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(NodeTest, ChildrenSortByLocalZThenOrderOfArrival) {
    Node* parent = Node::create();
    const struct {
        const char* name;
        int z;
    } adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}};
    // The z values are deliberately out of order. Sorted they give -1 for b and e, 0 for a and c,
    // and 2 for d, with ties kept in the order of adding.
    for (const auto& a : adds) parent->addChild(Node::create(), a.z, a.name);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    // Node a now ties with d at 2. Although it was added earlier, the change counts as a new
    // arrival, so it lands after d.
    parent->getChildByName("a")->setLocalZOrder(2);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "e", "c", "d", "a"}))
        << "a reordered node goes above its new equals";
    AutoreleasePool::drain();
}

TEST_F(NodeTest, LookupAndRemovalByTagAndNameTakeTheFirstMatch) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, "same");
    parent->addChild(second, 0, "same");
    first->setTag(7);
    second->setTag(7);
    EXPECT_EQ(parent->getChildByName("same"), first);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    // Both children share a name and a tag, so removing by name must take first and leave second
    // for the tag lookup that follows.
    parent->removeChildByName("same");
    EXPECT_EQ(parent->getChildByTag(7), second);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(second->getParent(), nullptr);
    AutoreleasePool::drain();
}

TEST_F(NodeTest, AChildWithAParentOrItselfIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // This call and the next two must change nothing: the child keeps its first parent, and a
    // still counts one child after being offered itself and null.
    b->addChild(child);
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    AutoreleasePool::drain();
}

TEST_F(NodeTest, EnteringAndLeavingTheRunningSceneRecurses) {
    Scene* scene = runScene();
    Recorder* outer = Recorder::make("outer", &log);
    outer->addChild(Recorder::make("inner", &log));
    // Being added to a parent that is not running does not enter a node. Both recorders enter only
    // when outer joins the scene.
    EXPECT_FALSE(outer->isRunning());
    scene->addChild(outer);
    EXPECT_TRUE(outer->isRunning());
    EXPECT_TRUE(outer->getChildren()[0]->isRunning());
    EXPECT_EQ(outer->getScene(), scene);
    outer->removeFromParent();
    EXPECT_FALSE(outer->getChildren()[0]->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter outer", "enter inner", "exit inner", "exit outer"}));
}

TEST_F(NodeTest, TreeChangesFromInsideEnterTakeEffectSafely) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    Recorder* first = Recorder::make("first", &log);
    Recorder* second = Recorder::make("second", &log);
    holder->addChild(first);
    holder->addChild(second);
    // The first child, on entering, removes its sibling and adds a new one.
    first->onEnterHook = [&] {
        // This runs in the middle of holder's own entering. The sibling goes before its turn
        // comes, and the new node arrives when the walk over the children has already begun.
        holder->removeChild(second);
        holder->addChild(Recorder::make("late", &log));
    };
    scene->addChild(holder);
    EXPECT_EQ(names(*holder), (std::vector<std::string>{"first", "late"}));
    // The log proves that second never entered, that it logged no exit either, and that late
    // entered exactly once rather than being missed or entered twice.
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "enter late"}));
    for (Node* child : holder->getChildren()) EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTest, NodeToParentTransformTable) {
    // A point is taken relative to the anchor, scaled, rotated, then moved by the position. In
    // "scale about anchor" the anchor lies at (5,10), so (10,20) becomes (5,10), scales to (10,30)
    // and ends at (110,80). In "rotation about anchor" (10,5) becomes (5,0), turns clockwise to
    // (0,-5) and ends at (50,45). A rotationY of 60 halves the x scale, so a scale of 2 acts as 1,
    // and 90 flattens x onto the anchor.
    const struct {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation, rotationY;
        Vec2 local, expected;
    } cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, {3, 4}, {3, 4}},
        {"position", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, 0, {3, 4}, {103, 54}},
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, 0, {5, 10}, {100, 50}},
        {"scale about anchor", {100, 50}, {0.5f, 0.5f}, {10, 20}, 2, 3, 0, 0, {10, 20}, {110, 80}},
        {"clockwise rotation", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 0, {1, 0}, {0, -1}},
        {"rotation about anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 90, 0, {10, 5}, {50, 45}},
        {"vertical-axis turn scales x by cos", {0, 0}, {0, 0}, {10, 10}, 2, 1, 0, 60, {10, 4}, {10, 4}},
        {"edge-on card", {20, 0}, {0.5f, 0}, {10, 10}, 1, 1, 0, 90, {10, 4}, {20, 4}},
    };
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setRotationY(c.rotationY);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expected, c.what);
    }
    AutoreleasePool::drain();
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughNestedTransforms) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(100, 100);
    root->setScale(2);
    mid->setPosition(10, 0);
    mid->setRotation(90);
    leaf->setPosition(5, 0);
    // leaf origin: in mid (5,0) -> rotated clockwise (0,-5) -> +(10,0) = (10,-5) -> x2 +100
    expectNear(leaf->convertToWorldSpace({0, 0}), {120, 90}, "leaf origin");
    const Vec2 world(37, -12);
    // A round trip alone would pass if both conversions were wrong in matching ways, so the fixed
    // point above is needed as well.
    expectNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(world)), world, "round trip");
    AutoreleasePool::drain();
}

TEST_F(NodeTest, BoundingBoxesEncloseTheTransformedContent) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(50, 50);
    node->setRotation(90);
    // A quarter turn makes the 20x10 content 10 wide and 20 high. Centred on (50,50), it starts at
    // (45,40), and the parent's offset of 100 moves the world box to 145.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 45, 1e-3);
    EXPECT_NEAR(box.getMinY(), 40, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    EXPECT_NEAR(node->getWorldBoundingBox().getMinX(), 145, 1e-3);
    AutoreleasePool::drain();
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(255);
    grandchild->setOpacity(128);
    parent->setColor({255, 0, 128});
    // The parent's 128 is already set here but must not reach the child until cascading is
    // switched on.
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "parent does not cascade";
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128) << "child does not cascade";
    child->setCascadeOpacityEnabled(true);
    // Displayed opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, shown as
    // 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    child->setColor({128, 255, 255});
    // Each channel is scaled by the parent's: 128 by 255 stays 128, 255 by 0 gives 0, and 255 by
    // 128 gives 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    AutoreleasePool::drain();
}

TEST_F(NodeTest, VisibilityInTreeNeedsEveryAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    // Hiding the parent leaves the child's own flag alone, so showing the parent again would bring
    // the child back.
    EXPECT_TRUE(child->isVisible());
    AutoreleasePool::drain();
}

TEST_F(NodeTest, FindByNameIsDepthFirstInChildOrder) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deepInA = Node::create();
    Node* directInB = Node::create();
    // b is added first but with the higher z, so a search in order of adding would find the wrong
    // target.
    root->addChild(b, 1, "b");
    root->addChild(a, 0, "a");
    a->addChild(deepInA, 0, "target");
    b->addChild(directInB, 0, "target");
    EXPECT_EQ(findNodeByName(root, "target"), deepInA) << "a comes first by z-order";
    EXPECT_EQ(findNodeByName(root, "b"), b);
    EXPECT_EQ(findNodeByName(root, "missing"), nullptr);
    EXPECT_EQ(findNodeByName(nullptr, "a"), nullptr);
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The description replaces the type word "Node" in a dump line, and the dump text fills the
// text="..." part, which plain nodes do not get.
struct Labelled : Node {
    std::string text;
    std::string getDescription() const override { return "Text"; }
    std::string getDumpText() const override { return text; }
};

TEST_F(NodeTest, DumpListsVisibleNodesWithTypesNamesAndTexts) {
    Scene* scene = runScene();
    Node* panel = Node::create();
    scene->addChild(panel, 0, "Panel_main");
    auto* label = new Labelled();
    label->init();
    label->autorelease();
    label->text = "say \"hi\"\nnow";
    panel->addChild(label, 0, "Text_title");
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(Node::create(), 0, "under_hidden");
    panel->addChild(hidden, 1, "hidden");
    // Each level indents by two spaces. Quotes and line breaks in the text are escaped, so a node
    // always takes one line. The hidden node takes its whole subtree out of the dump, including
    // the visible child under it.
    EXPECT_EQ(dumpVisibleTree(scene),
              "Scene\n"
              "  Node \"Panel_main\"\n"
              "    Text \"Text_title\" text=\"say \\\"hi\\\"\\nnow\"\n");
    EXPECT_EQ(dumpVisibleTree(nullptr), "");
}

struct Pictured : Node {
    std::string getPictureName() const override { return "ui/pot.png"; }
};

// With geometry a dump gives each node's box on the screen and the picture it shows.
TEST_F(NodeTest, DumpWithGeometryGivesBoxesAndPictures) {
    Scene* scene = runScene();
    Node* panel = Node::create();
    panel->setPosition(100, 50);
    panel->setContentSize({200, 100});
    scene->addChild(panel, 0, "Panel_main");
    auto* pot = new Pictured();
    pot->init();
    pot->autorelease();
    pot->setContentSize({40, 30});
    pot->setAnchorPoint({0.5f, 0.5f});
    pot->setPosition(20.25f, 10);
    pot->setScale(2);
    panel->addChild(pot, 0, "Image_pot");
    const std::string dump = dumpVisibleTree(scene, DumpDetail::Geometry);
    // The line break straight after the size shows that a node without a picture gets no picture
    // part.
    EXPECT_NE(dump.find("  Node \"Panel_main\" at=100,50 size=200x100\n"), std::string::npos) << dump;
    // The scaled pot is 80x60 and centred on (20.25,10) in the panel. Its left edge is 20.25 - 40
    // + 100 = 80.25, printed as 80.3, and its bottom edge is 10 - 30 + 50 = 30, printed without
    // decimals.
    EXPECT_NE(dump.find("    Node \"Image_pot\" at=80.3,30 size=80x60 picture=\"ui/pot.png\"\n"), std::string::npos)
        << dump;
}

}  // namespace
}  // namespace engine
