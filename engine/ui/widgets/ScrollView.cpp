/*
 * Scrolls content by moving one inner container inside a clipping panel. Its y runs from a
 * negative minimum, where the top of the content shows, up to 0, where the bottom shows; x runs
 * from 0 at the left down to a negative minimum at the right. Touches on the view itself and
 * touches on widgets in the content (interceptTouch) meet in dragBy and endDrag. Drags and timed
 * scrolls go through moveInner, which sends the scroll events, while the percent jumps set the
 * position silently.
 */
#include "engine/ui/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"

namespace engine::ui {

// The inner container: a panel that tells its scroll view when its children change.
class ScrollContainer : public Panel {
public:
    static ScrollContainer* create(ScrollView* owner) {
        auto* c = new ScrollContainer();
        c->m_owner = owner;
        c->init();
        c->autorelease();
        return c;
    }
    // The scroll view is going away (the container may outlive it when held elsewhere).
    void forgetOwner() { m_owner = nullptr; }

protected:
    // The owner hears of the change after the panel's own handling, and not at all once
    // forgetOwner has run.
    void onChildrenChanged() override {
        Panel::onChildrenChanged();
        if (m_owner) m_owner->onInnerChildrenChanged();
    }

private:
    // Not a counted reference: the view holds this container as a child, so counting back would
    // keep both alive.
    ScrollView* m_owner = nullptr;
};

namespace {

// Positions this close to an edge count as on it, so float rounding neither hides nor repeats an
// edge event.
constexpr float kEdgeEpsilon = 0.001f;
// How far a finger goes from where it began before a widget in the content is no longer pressed.
constexpr float kFocusCancelDistance = 8.f;

bool scrollsVertically(ScrollView::Direction d) {
    return d == ScrollView::Direction::Vertical || d == ScrollView::Direction::Both;
}

bool scrollsHorizontally(ScrollView::Direction d) {
    return d == ScrollView::Direction::Horizontal || d == ScrollView::Direction::Both;
}

float clampPercent(float p) { return std::clamp(p, 0.f, 100.f); }

}  // namespace

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    s->init();
    s->autorelease();
    return s;
}

ScrollView::~ScrollView() {
    if (m_inner) static_cast<ScrollContainer*>(m_inner)->forgetOwner();
}

// Until m_inner is set, setContentSize and getChildContainer act as on a plain panel, so
// Panel::init may call them.
bool ScrollView::init() {
    if (!Panel::init()) return false;
    m_inner = ScrollContainer::create(this);
    Node::addChild(m_inner, 0);
    m_inner->setContentSize(getContentSize());
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

Node* ScrollView::getChildContainer() const {
    return m_inner ? static_cast<Node*>(m_inner) : Panel::getChildContainer();
}

// --- geometry ---

void ScrollView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // Passing the container's present size refits it to the new view. It can only grow here: a
    // container 300 high becomes 400 in a view of 400 and stays 400 when the view shrinks again.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

// Never makes the container smaller than the view, and keeps its top edge in place, since content
// is read from the top. In a view 100 high, a container of 300 at y -200 has its top at 100; grown
// to 500 it moves to y -400.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    const Vec2 old = m_inner->getPosition();
    const float top = old.y + m_inner->getContentSize().height;
    m_inner->setContentSize(fitted);
    m_inner->setPosition(clampInner(Vec2(old.x, top - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

// A view 100 high with content 300 high gives -200. The result is never above 0, which clampInner
// needs for a valid range.
Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampInner(const Vec2& p) const {
    const Vec2 lo = minInnerPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

// --- jumps and animated scrolls ---

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    const float lo = minInnerPosition().y;
    m_inner->setPositionY(lo - lo * clampPercent(percent) / 100);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    m_inner->setPositionX(minInnerPosition().x * clampPercent(percent) / 100);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float lo = minInnerPosition().y;
    startAutoScroll(Vec2(m_inner->getPositionX(), lo - lo * clampPercent(percent) / 100), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float x = minInnerPosition().x * clampPercent(percent) / 100;
    startAutoScroll(Vec2(x, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    stopAutoScroll();
    // Finishing at once also keeps update from dividing by zero.
    if (seconds <= 0) {
        moveInner(target);
        onAutoScrollFinished();
        return;
    }
    m_auto = AutoScroll{true, m_inner->getPosition(), target, seconds, 0, attenuated};
    scheduleUpdate();
}

// An interrupted scroll stays where it is and does not reach onAutoScrollFinished.
void ScrollView::stopAutoScroll() {
    if (!m_auto.running) return;
    m_auto.running = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!m_auto.running) return;
    m_auto.elapsed += dt;
    const float t = std::min(1.f, m_auto.elapsed / m_auto.seconds);
    // Attenuated scrolls start fast and slow down: half the time covers 0.75 of the way.
    const float eased = m_auto.attenuated ? 1 - (1 - t) * (1 - t) : t;
    // A scroll callback may drop the last other reference to this view, which is still used below.
    const RefPtr<ScrollView> keep(this);
    moveInner(m_auto.from + (m_auto.to - m_auto.from) * eased);
    if (t < 1) return;
    stopAutoScroll();
    onAutoScrollFinished();
}

// A scroll cut short here lands on its target without events or onAutoScrollFinished.
void ScrollView::cleanup() {
    Panel::cleanup();
    if (!m_auto.running) return;
    m_auto.running = false;
    m_inner->setPosition(m_auto.to);
}

// Edge events fire on arrival only. With a minimum of -200, moving from -150 to -200 sends
// ScrollToTop, and dragging on to -210 sends nothing more but Scrolling.
void ScrollView::moveInner(const Vec2& p) {
    const Vec2 old = m_inner->getPosition();
    if (p == old) return;
    m_inner->setPosition(p);
    dispatchScrollEvent(ScrollViewEventType::Scrolling);
    const Vec2 lo = minInnerPosition();
    if (scrollsVertically(m_direction)) {
        if (old.y > lo.y + kEdgeEpsilon && p.y <= lo.y + kEdgeEpsilon) dispatchScrollEvent(ScrollViewEventType::ScrollToTop);
        if (old.y < -kEdgeEpsilon && p.y >= -kEdgeEpsilon) dispatchScrollEvent(ScrollViewEventType::ScrollToBottom);
    }
    if (scrollsHorizontally(m_direction)) {
        if (old.x < -kEdgeEpsilon && p.x >= -kEdgeEpsilon) dispatchScrollEvent(ScrollViewEventType::ScrollToLeft);
        if (old.x > lo.x + kEdgeEpsilon && p.x <= lo.x + kEdgeEpsilon) dispatchScrollEvent(ScrollViewEventType::ScrollToRight);
    }
}

void ScrollView::dispatchScrollEvent(ScrollViewEventType type) {
    const RefPtr<ScrollView> keep(this);
    invokeCallback(m_eventCallback, this, type);
}

// --- dragging ---

Vec2 ScrollView::dragDelta(const Touch& touch) const {
    const Vec2 d = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previousLocation);
    return Vec2(scrollsHorizontally(m_direction) ? d.x : 0, scrollsVertically(m_direction) ? d.y : 0);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    // A touch the panel refuses leaves a running scroll alone.
    if (!Panel::onTouchBegan(touch)) return false;
    stopAutoScroll();
    m_dragMoved = false;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    const RefPtr<ScrollView> keep(this);
    dragBy(touch);
    Panel::onTouchMoved(touch);
}

void ScrollView::dragBy(const Touch& touch) {
    const Vec2 delta = dragDelta(touch);
    // Set by finger movement even when clamping holds the content still, so endDrag still calls
    // onDragEnded.
    if (delta != Vec2()) m_dragMoved = true;
    const Vec2 target = m_inner->getPosition() + delta;
    moveInner(m_bounce ? target : clampInner(target));
}

void ScrollView::onTouchEnded(const Touch& touch) {
    const RefPtr<ScrollView> keep(this);
    // The panel handles the release before the content settles, so its handlers still see any
    // overshoot.
    Panel::onTouchEnded(touch);
    endDrag();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    const RefPtr<ScrollView> keep(this);
    Panel::onTouchCancelled(touch);
    endDrag();
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) {
    if (!isTouchEnabled() || !isEnabled()) return;
    const RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::Began:
            stopAutoScroll();
            m_dragMoved = false;
            break;
        case TouchEventType::Moved: {
            dragBy(touch);
            const Vec2 gone = touch.location - touch.startLocation;
            // Compares squares to avoid a root: a finger gone (6, 6) gives 72, over 64, and ends
            // the press; (5, 5) gives 50 and keeps it.
            if (gone.x * gone.x + gone.y * gone.y > kFocusCancelDistance * kFocusCancelDistance) sender->setHighlighted(false);
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            endDrag();
            break;
    }
}

void ScrollView::endDrag() {
    if (!m_dragMoved) return;
    // Cleared before the hook, so one drag is ended once; a tap without movement never gets here.
    m_dragMoved = false;
    onDragEnded();
}

void ScrollView::onDragEnded() {
    const Vec2 p = m_inner->getPosition();
    const Vec2 lo = minInnerPosition();
    const Vec2 inside = clampInner(p);
    if (inside == p) return;
    // Set directly, so settling sends no Scrolling. From -230 with a minimum of -200 it goes to
    // -200 and reports BounceTop, judged by the old position.
    m_inner->setPosition(inside);
    if (p.y < lo.y) dispatchScrollEvent(ScrollViewEventType::BounceTop);
    if (p.y > 0) dispatchScrollEvent(ScrollViewEventType::BounceBottom);
    if (p.x > 0) dispatchScrollEvent(ScrollViewEventType::BounceLeft);
    if (p.x < lo.x) dispatchScrollEvent(ScrollViewEventType::BounceRight);
}

// --- cloning ---

Widget* ScrollView::createCloneInstance() const { return create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Panel::copySpecialProperties(model);
    const auto* s = dynamic_cast<const ScrollView*>(model);
    if (!s) return;
    m_direction = s->m_direction;
    m_bounce = s->m_bounce;
    // The size goes first, because setting it clamps the position, which is then overwritten with
    // the model's. A scroll running in the model is not carried over.
    setInnerContainerSize(s->getInnerContainerSize());
    m_inner->setPosition(s->m_inner->getPosition());
}

}  // namespace engine::ui
