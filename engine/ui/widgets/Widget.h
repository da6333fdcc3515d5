// The base of every user-interface widget: a node that takes touches when it is touch-enabled,
// enabled and visible, reports them to one callback, shows a normal / pressed / disabled state,
// and can be deep-copied with its child widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine::ui {

// The touch events a widget reports: began, moved, ended (released inside), cancelled.
using TouchEventType = TouchPhase;

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // A plain widget (anchor at the centre, touches off).
    static Widget* create();
    bool init() override;
    std::string getDescription() const override { return "Widget"; }

    // --- touch flags ---
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget takes no touches (its look is set by setBright).
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    // Bright off shows the disabled state; on shows normal or pressed.
    void setBright(bool on);
    bool isBright() const { return m_bright; }
    // Highlighted shows the pressed state (while bright).
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    // Whether a touch this widget claims stays from the targets below (on by default).
    void setSwallowTouches(bool on) { m_swallowTouches = on; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Sets the one touch callback (replacing the previous one; empty removes it).
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }

    // A deep copy with the child widgets, names, tags and settings, but no callbacks, actions or
    // timers. Subclasses copy their own settings in copySpecialProperties.
    Widget* clone() const;

    // --- children ---
    // These act on the widget's child container: the widget itself, or the inner container of
    // a scroll view or page view. Node's own versions always act on the real children.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Removes every child except the protected ones.
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    // Adds a child that belongs to the widget's own drawing: never cloned, never removed by
    // removeAllChildren.
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    bool isProtectedChild(const Node* child) const;

    // --- input (the director's dispatcher) ---
    bool isTouchTarget() const override;
    // True when the point lies in the content rectangle and inside every clipping ancestor.
    bool hitTest(const Vec2& world) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool swallowsTouches() const override { return m_swallowTouches; }
    // Whether the widget takes part in the touches its descendants claim (a scroll view drags its
    // content with them); such a widget hands on none of its own.
    virtual bool interceptsTouches() const { return false; }
    // A touch that the descendant sender claimed, in each phase, after the sender's own handling;
    // the widget may take it over (the sender then shows normal and is not pressed).
    virtual void interceptTouch(TouchEventType, Widget*, const Touch&) {}

protected:
    Widget() = default;
    // Sets up what the widget draws; called by init.
    virtual void initRenderer() {}
    // State hooks, called when the shown state changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // A touch was released inside the widget / outside it or cancelled; the base reports Ended /
    // Cancelled to the callback.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Reports type to the touch callback (the widget is kept alive meanwhile).
    void dispatchTouchEvent(TouchEventType type);

    // Cloning: a new widget of the same class, and the copy of its own settings.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    // Where children go (the widget itself unless overridden).
    virtual Node* getChildContainer() const;
    // True when the widget hides what its children draw outside its rectangle.
    virtual bool clipsChildren() const { return false; }
    void onChildrenChanged() override;

private:
    // Hands a touch phase on to the nearest ancestor that intercepts touches.
    void passTouch(TouchEventType type, const Touch& touch);
    void copyProperties(const Widget* model);
    void showState();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallowTouches = true;
    TouchCallback m_touchCallback;
    std::vector<const Node*> m_protectedChildren;
};

}  // namespace engine::ui
