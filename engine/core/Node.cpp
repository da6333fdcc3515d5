/*
 * Keeps the node tree and derives from it the running state, the transforms and the displayed
 * colour and opacity. A parent holds one reference to each child, taken in addChild and given back
 * in detachChild or the destructor, while the child's parent pointer is plain. Entering and
 * leaving spread down the tree and resume or pause timers and actions, which live in the
 * director's scheduler and action manager with the node as key. Child order is repaired lazily, on
 * the first read after a change.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

// Siblings with equal z keep the order in which they were added; one counter for all nodes.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

ActionManager& actionManager() { return *Director::getInstance()->getActionManager(); }

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Scheduled callbacks hold this node as a plain pointer, so they must be gone before it is
    // destroyed.
    scheduler().unscheduleAllForTarget(this);
    for (Node* child : m_children) {
        // A child may outlive its parent through other references, so its back pointer is cleared
        // before the release.
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    Node* node = new Node();
    node->init();
    // The caller does not own the result and must add it to a parent or retain it to keep it.
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::warn("addChild: null child refused");
        return;
    }
    if (child->m_parent) {
        Log::warn("addChild: '", child->m_name, "' already has a parent; refused");
        return;
    }
    if (child == this) {
        Log::warn("addChild: a node cannot be its own child");
        return;
    }
    // This is the reference that m_children stands for.
    child->retain();
    insertChild(child, localZOrder);
    // The child is linked first, so its onEnter can already reach its parent and scene. Under a
    // parent that is not running it waits for the parent's own onEnter.
    if (m_running && !child->m_running) child->onEnter();
    onChildrenChanged();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so that the child's onEnter can already read it.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    // A fresh number on each insert puts a node that is removed and added again above its equals.
    child->m_orderOfArrival = nextOrderOfArrival();
    m_children.push_back(child);
    m_childrenDirty = true;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->m_parent == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) detachChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshotChildren()) {
        // An exit handler of an earlier child may have removed or moved this one, so the parent is
        // checked again.
        if (child->m_parent == this) detachChild(child.get(), cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit handlers may change the tree; the child stays alive and is looked up again after them.
    const RefPtr<Node> keep(child);
    // Exit and cleanup run while the child is still linked, so its handlers can still use its
    // parent.
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // A handler may have detached the child already; going on would release the parent's reference
    // twice.
    if (child->m_parent != this) return;
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    child->m_parent = nullptr;
    // Gives back the reference from addChild; keep holds the child until this method returns.
    child->release();
    onChildrenChanged();
}

Node* Node::getChildByTag(int tag) const {
    // If several children share the tag, the one with the lowest z wins, then the one added first.
    for (Node* child : getChildren()) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Callers get the live list, which adding or removing a child changes. Loops that run handlers
    // use snapshotChildren instead.
    sortChildrenIfNeeded();
    return m_children;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenDirty) return;
    // Arrival numbers break ties, so the result does not depend on std::sort being stable.
    // Children with z and arrival (0, 5), (-1, 7), (0, 3) end up as (-1, 7), (0, 3), (0, 5).
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

std::vector<RefPtr<Node>> Node::snapshotChildren() const {
    const std::vector<Node*>& children = getChildren();
    return {children.begin(), children.end()};
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    // The cast gives null when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshotChildren()) child->cleanup();
}

// --- running state ---

void Node::onEnter() {
    // A handler further down may remove this node, so it is held until the walk ends.
    const RefPtr<Node> keep(this);
    // Set before the children are visited, so that a child added by a handler enters at once
    // through addChild; the m_running check below then keeps it from entering twice.
    m_running = true;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    for (const RefPtr<Node>& child : snapshotChildren()) {
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onExit() {
    const RefPtr<Node> keep(this);
    // Children leave first, the reverse of onEnter, so this node still counts as running while
    // their handlers run.
    for (const RefPtr<Node>& child : snapshotChildren()) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
    m_running = false;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

// --- geometry ---

void Node::setPosition(const Vec2& p) { m_position = p; }

void Node::setAnchorPoint(const Vec2& a) { m_anchorPoint = a; }

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& s) { m_contentSize = s; }

void Node::setScale(float s) {
    // Goes through the virtual setters, so a subclass that overrides only setScaleX or setScaleY
    // still sees the change.
    setScaleX(s);
    setScaleY(s);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) { m_scaleX = sx; }

void Node::setScaleY(float sy) { m_scaleY = sy; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setRotationY(float degrees) { m_rotationY = degrees; }

// --- display ---

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible) return false;
    }
    return true;
}

void Node::setOpacity(std::uint8_t o) { m_opacity = o; }

std::uint8_t Node::getDisplayedOpacity() const {
    // The flag is the parent's, not this node's, and the recursion ends at the first parent that
    // does not cascade.
    if (!m_parent || !m_parent->m_cascadeOpacity) return m_opacity;
    // The product is computed as int and rounds down: 128 under a displayed 128 gives 16384 / 255
    // = 64.
    return static_cast<std::uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& c) { m_color = c; }

Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor) return m_color;
    // Follows the same rule as opacity, per channel: 200 under a displayed 100 gives 20000 / 255 =
    // 78.
    const Color3B p = m_parent->getDisplayedColor();
    return {static_cast<std::uint8_t>(m_color.r * p.r / 255),
            static_cast<std::uint8_t>(m_color.g * p.g / 255),
            static_cast<std::uint8_t>(m_color.b * p.b / 255)};
}

// --- ordering ---

void Node::setLocalZOrder(int z) {
    // Setting the same z again returns early, so the node keeps its place among its equals.
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    if (m_parent) {
        // A reordered node goes above its new equals, as if added last.
        m_orderOfArrival = nextOrderOfArrival();
        // The order belongs to the parent's list, so the parent is marked. A node without a parent
        // gets its arrival number when it is inserted.
        m_parent->m_childrenDirty = true;
    }
}

// --- coordinates ---

AffineTransform Node::getNodeToParentTransform() const {
    // position · rotation (clockwise) · scale (x also by cos of the vertical-axis turn) · -anchor
    const float radians = m_rotation * kDegreesToRadians;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // A vertical-axis turn of 60 degrees halves the width, 90 flattens it to nearly nothing and
    // 180 mirrors it.
    const float sx = m_scaleX * std::cos(m_rotationY * kDegreesToRadians);
    const float sy = m_scaleY;
    AffineTransform t;
    t.a = cosR * sx;
    // The minus sign makes positive angles clockwise with y pointing up: at 90 degrees and scale
    // 1, the point (1, 0) goes to (0, -1).
    t.b = -sinR * sx;
    t.c = sinR * sy;
    t.d = cosR * sy;
    const Vec2 anchor = getAnchorPointInPoints();
    // Chosen so that the anchor lands exactly on m_position. For size 100 by 50, anchor (0.5,
    // 0.5), position (200, 100), no rotation and scale 2, the anchor is (50, 25) and the
    // translation is (100, 50).
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works outward: after each step t maps from this node's space to that of p's parent. Nothing
    // is cached, so each call costs a walk to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

namespace {

Rect transformedRect(const AffineTransform& t, const Size& size) {
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                            t.apply({size.width, size.height})};
    // Starts from a real corner rather than zero, or a box away from the origin would stretch to
    // include it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The result is axis-aligned and can be larger than the content: a 100 by 50 node turned by 45
    // degrees gives about 106 by 106.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Rect Node::getBoundingBox() const { return transformedRect(getNodeToParentTransform(), m_contentSize); }

Rect Node::getWorldBoundingBox() const { return transformedRect(getNodeToWorldTransform(), m_contentSize); }

// --- timers ---

void Node::scheduleUpdate(int priority) {
    // A node that is not running yet schedules its update paused, and onEnter resumes it. The
    // lambda calls the virtual update, so overrides are reached.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !m_running, this);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(fn), this, interval, repeat, delay, !m_running, key, this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A repeat of 0 means a single call, since the count is repeat + 1.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::warn("runAction: null action on '", m_name, "'");
        return nullptr;
    }
    // An action started before the node enters is added paused and begins to advance after
    // onEnter.
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The action is found by its pointer alone; this node is not passed on.
    if (action) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- input ---

bool Node::hitTest(const Vec2& world) const { return getWorldBoundingBox().containsPoint(world); }

}  // namespace engine
