// A scroll view: a clipping panel whose children sit in an inner container, at least as large
// as the view, that moves inside it. Percentages run from the top (0) to the bottom (100) and
// from the left (0) to the right (100). Jumps move at once and report nothing; animated
// scrolls and drags report Scrolling, reaching an edge, and (with bounce on) the bounce back
// when a drag released beyond an edge.
#pragma once

#include <functional>

#include "engine/ui/widgets/Panel.h"

namespace engine::ui {

enum class ScrollViewEventType {
    ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling,
    BounceTop, BounceBottom, BounceLeft, BounceRight
};

class ScrollView : public Panel {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    using EventCallback = std::function<void(Ref* sender, ScrollViewEventType type)>;

    // A vertical scroll view (clipping and touches on, bounce off).
    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }

    // The directions the content moves in.
    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }
    // Whether a drag may pull the content beyond an edge (it bounces back on release).
    void setBounceEnabled(bool on) { m_bounce = on; }
    bool isBounceEnabled() const { return m_bounce; }
    // Sets the one scroll-event callback (replacing the previous one; empty removes it).
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    // The panel that holds the children and moves.
    Panel* getInnerContainer() const { return m_inner; }
    // Resizes the inner container (never below the view's size), keeping its top and left edge
    // where they are as far as the new size allows.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Resizes the view, growing the inner container to it when needed.
    void setContentSize(const Size& size) override;

    // Moves at once to percent (clamped to 0..100) of the vertical / horizontal range.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over seconds (eased out when attenuated), reporting the scroll.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);

    // Steps an animated move.
    void update(float dt) override;
    // Stopping the view's timers ends an animated move at its target, without reports.
    void cleanup() override;
    // A drag moves the content; its end bounces back or (page view) turns to a page.
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    // A touch that a widget in the content claimed drags the content too; once the finger has
    // gone a few points from where it began, the widget is no longer pressed.
    bool interceptsTouches() const override { return true; }
    void interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) override;

protected:
    ScrollView() = default;
    Node* getChildContainer() const override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    // The lowest inner-container position (its top or right edge at the view's).
    Vec2 minInnerPosition() const;
    // The inner position clamped into range.
    Vec2 clampInner(const Vec2& p) const;
    // Moves the inner container, reporting Scrolling and the edges it reaches.
    void moveInner(const Vec2& p);
    // Starts an animated move to target (at once when seconds is not above 0).
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // Stops an animated move where it is.
    void stopAutoScroll();
    // Called after a drag that moved the content ends; the base bounces back from beyond an edge.
    virtual void onDragEnded();
    // Called when an animated move has arrived.
    virtual void onAutoScrollFinished() {}
    // Called after the inner container's children changed.
    virtual void onInnerChildrenChanged() {}
    void dispatchScrollEvent(ScrollViewEventType type);

private:
    friend class ScrollContainer;
    struct AutoScroll {
        bool running = false;
        Vec2 from;
        Vec2 to;
        float seconds = 0;
        float elapsed = 0;
        bool attenuated = false;
    };
    Vec2 dragDelta(const Touch& touch) const;
    // Moves the content with a drag's move.
    void dragBy(const Touch& touch);
    void endDrag();

    Panel* m_inner = nullptr;
    Direction m_direction = Direction::Vertical;
    bool m_bounce = false;
    bool m_dragMoved = false;
    EventCallback m_eventCallback;
    AutoScroll m_auto;
};

}  // namespace engine::ui
