/*
 * Turns touches into a shown state and callback reports, copies widget trees, and redirects child
 * calls to the container a subclass names. A touch that onTouchBegan accepts sets the highlight,
 * and that flag later decides between release and cancel. Along the way passTouch lets an
 * intercepting ancestor see the phases and clear the flag. Children added as protected stay out of
 * cloning and bulk removal.
 */
#include "engine/ui/widgets/Widget.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"

namespace engine::ui {
namespace {

// Tests in the node's own space, so the rectangle always starts at (0, 0) wherever the node sits.
bool contentContains(const Node* node, const Vec2& world) {
    const Vec2 local = node->convertToNodeSpace(world);
    const Size& size = node->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace

Widget* Widget::create() {
    auto* w = new Widget();
    w->init();
    w->autorelease();
    return w;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Called from init, not the constructor, so that a subclass's override runs.
    initRenderer();
    return true;
}

void Widget::setBright(bool on) {
    m_bright = on;
    showState();
}

void Widget::setHighlighted(bool on) {
    m_highlighted = on;
    showState();
}

// Not bright wins over highlighted. The setters call this even when the value is unchanged, so the
// hooks must stand being run repeatedly.
void Widget::showState() {
    if (!m_bright) {
        onPressStateChangedToDisabled();
    } else if (m_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

// --- cloning ---

Widget* Widget::clone() const {
    // The new instance's init has already built its own drawing, which is why protected children
    // are skipped below; copying them would double them.
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    for (Node* child : getChildren()) {
        const auto* widget = dynamic_cast<const Widget*>(child);
        if (!widget || isProtectedChild(child)) continue;
        copy->addChild(widget->clone(), widget->getLocalZOrder());
    }
    // After the children, so that a container's own settings (a page view's page) hold.
    copy->copySpecialProperties(this);
    // copyProperties writes the bright flag without showing it, so the look is brought up to date
    // here. The highlight is not copied: a clone of a pressed widget starts as normal, or disabled
    // when not bright.
    copy->showState();
    return copy;
}

// A subclass that doesn't override this is cloned as a plain Widget.
Widget* Widget::createCloneInstance() const { return create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setContentSize(model->getContentSize());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationY(model->getRotationY());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setColor(model->getColor());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setLocalZOrder(model->getLocalZOrder());
    setGlobalZOrder(model->getGlobalZOrder());
    m_touchEnabled = model->m_touchEnabled;
    m_enabled = model->m_enabled;
    m_swallowTouches = model->m_swallowTouches;
    m_bright = model->m_bright;
}

// --- children ---

Node* Widget::getChildContainer() const { return const_cast<Widget*>(this); }

// The explicit Node:: here and in the calls below acts on the container's real children, without a
// second redirection when the container is itself a widget.
void Widget::addChild(Node* child) { getChildContainer()->Node::addChild(child); }

void Widget::addChild(Node* child, int localZOrder) { getChildContainer()->Node::addChild(child, localZOrder); }

void Widget::addChild(Node* child, int localZOrder, int tag) {
    getChildContainer()->Node::addChild(child, localZOrder, tag);
}

void Widget::addChild(Node* child, int localZOrder, const std::string& name) {
    getChildContainer()->Node::addChild(child, localZOrder, name);
}

Node* Widget::getChildByTag(int tag) const { return getChildContainer()->Node::getChildByTag(tag); }

Node* Widget::getChildByName(const std::string& name) const {
    return getChildContainer()->Node::getChildByName(name);
}

const std::vector<Node*>& Widget::getChildren() const { return getChildContainer()->Node::getChildren(); }

std::size_t Widget::getChildrenCount() const { return getChildContainer()->Node::getChildrenCount(); }

void Widget::removeChild(Node* child, bool cleanup) { getChildContainer()->Node::removeChild(child, cleanup); }

void Widget::removeChildByTag(int tag, bool cleanup) { getChildContainer()->Node::removeChildByTag(tag, cleanup); }

void Widget::removeChildByName(const std::string& name, bool cleanup) {
    getChildContainer()->Node::removeChildByName(name, cleanup);
}

void Widget::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    Node* container = getChildContainer();
    if (container != this) {
        // The protected list covers this widget's direct children only, so a separate container is
        // emptied completely.
        container->Node::removeAllChildrenWithCleanup(cleanup);
        return;
    }
    // Iterates over a copy, since removing a child changes the live list.
    const std::vector<Node*> children = Node::getChildren();
    for (Node* child : children) {
        if (!isProtectedChild(child)) Node::removeChild(child, cleanup);
    }
}

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!child || child->getParent()) {
        Node::addChild(child, localZOrder, tag);  // refused and logged by the node tree
        return;
    }
    // Recorded before the add, so code that runs during it already finds the child protected.
    m_protectedChildren.push_back(child);
    Node::addChild(child, localZOrder, tag);
}

bool Widget::isProtectedChild(const Node* child) const {
    return std::find(m_protectedChildren.begin(), m_protectedChildren.end(), child) != m_protectedChildren.end();
}

void Widget::onChildrenChanged() {
    // A protected child that left is forgotten.
    const auto& children = Node::getChildren();
    std::erase_if(m_protectedChildren, [&](const Node* p) {
        return std::find(children.begin(), children.end(), p) == children.end();
    });
}

// --- touches ---

bool Widget::isTouchTarget() const { return m_touchEnabled && m_enabled && isVisibleInTree(); }

bool Widget::hitTest(const Vec2& world) const {
    if (!contentContains(this, world)) return false;
    // A point inside the widget still misses when a clipping ancestor hides it: at x 250 of a
    // panel 200 wide, a child there can't be hit. Ancestors that don't clip, or aren't widgets,
    // are passed over.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->clipsChildren() && !contentContains(w, world)) return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!isTouchTarget() || !hitTest(touch.location)) return false;
    // The callback or an interceptor may drop the last other reference to this widget; the later
    // handlers hold one for the same reason.
    const RefPtr<Widget> keep(this);
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::Began);
    passTouch(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    const RefPtr<Widget> keep(this);
    const bool inside = hitTest(touch.location);
    // Sliding back in highlights the widget again, even after an interceptor cleared it, so an
    // interceptor that wants it unpressed must clear it on every move. It runs next, before the
    // callback.
    if (inside != m_highlighted) setHighlighted(inside);
    passTouch(TouchEventType::Moved, touch);
    dispatchTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    const RefPtr<Widget> keep(this);
    passTouch(TouchEventType::Ended, touch);
    // Read after passTouch, so that an interceptor which cleared the highlight turns this release
    // into a cancel. It is saved because the next line resets it.
    const bool inside = m_highlighted;
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(const Touch& touch) {
    const RefPtr<Widget> keep(this);
    passTouch(TouchEventType::Cancelled, touch);
    setHighlighted(false);
    cancelUpEvent();
}

// Only the nearest intercepting ancestor is told, and a widget that intercepts passes nothing on,
// so a touch claimed by an inner scroll view doesn't reach an outer one from here.
void Widget::passTouch(TouchEventType type, const Touch& touch) {
    if (interceptsTouches()) return;
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (!w || !w->interceptsTouches()) continue;
        const RefPtr<Widget> keep(w);
        w->interceptTouch(type, this, touch);
        return;
    }
}

void Widget::releaseUpEvent() { dispatchTouchEvent(TouchEventType::Ended); }

void Widget::cancelUpEvent() { dispatchTouchEvent(TouchEventType::Cancelled); }

void Widget::dispatchTouchEvent(TouchEventType type) {
    const RefPtr<Widget> keep(this);
    invokeCallback(m_touchCallback, this, type);
}

}  // namespace engine::ui
