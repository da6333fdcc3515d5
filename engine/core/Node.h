// The node tree: every visible thing of a scene is a Node with geometry, children, timers and
// actions. Nodes own their children (adding retains, removing releases).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Scene;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One touch as delivered to a node: the point in world (design) space, and where it began.
struct Touch {
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
};

enum class KeyCode { Back, Menu, Other };

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Allocates, initialises and autoreleases a plain node.
    static Node* create();
    ~Node() override;
    // Sets the node up; subclasses extend it.
    virtual bool init();

    // The type name shown by dumps ("Node", "Button", ...).
    virtual std::string getDescription() const { return "Node"; }
    // The text a dump shows for this node ("" for nodes without text; widgets override it).
    virtual std::string getDumpText() const { return ""; }
    // The file of the picture this node shows, as a dump names it ("" for nodes without one).
    virtual std::string getPictureName() const { return ""; }

    // --- tree ---
    // Adds child with a local z-order and optional tag or name; retains it. A child that already
    // has a parent is refused (logged).
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes this node from its parent (cleanup stops its actions and timers).
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    // Removes the first direct child with this tag / name.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    // The first direct child with this tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Direct children, ordered by local z-order then order of adding.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene this node is in (walks up), or null.
    Scene* getScene() const;
    // Stops every action and timer of this node and of its descendants.
    virtual void cleanup();

    // --- running state ---
    // True while the node is in the running scene.
    bool isRunning() const { return m_running; }
    // Called when the node (or an ancestor) enters the running scene; resumes its timers and
    // actions. Overrides must call the base.
    virtual void onEnter();
    // Called when it leaves the running scene; pauses its timers and actions.
    virtual void onExit();

    // --- identity ---
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    // The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The uniform scale (scale x; meaningful when x and y agree).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Rotation in degrees, clockwise, in the plane.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // Rotation about the vertical axis in degrees (a card flip): scales x by cos.
    virtual void setRotationY(float degrees);
    float getRotationY() const { return m_rotationY; }

    // --- display ---
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return m_opacity; }
    // The opacity after cascading from ancestors that cascade.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return m_color; }
    // The colour after cascading (component-wise product / 255).
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- ordering ---
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    // The order of adding among siblings (later = drawn above at the same z).
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

    // --- coordinates ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;
    // The content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- timers (run by the director's scheduler, paused while the node is not running) ---
    // Calls update(dt) every frame, lower priority first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // The per-frame hook of scheduleUpdate.
    virtual void update(float dt);
    // Calls fn every interval seconds (0 = every frame), repeat+1 times (REPEAT_FOREVER for
    // ever), first after delay; a key that is already scheduled on this node is replaced.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // Calls fn once after delay seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions (run by the director's action manager, paused while not running) ---
    // Starts action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- input (used by the director's dispatcher) ---
    // True when this node takes part in touch dispatch now (checked with visibility).
    virtual bool isTouchTarget() const { return false; }
    // True when the world point hits this node (default: its world bounding box).
    virtual bool hitTest(const Vec2& world) const;
    // A touch began on the node; true claims it (moved/ended/cancelled follow).
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // True when a claimed touch must not reach the targets below.
    virtual bool swallowsTouches() const { return true; }
    // True when the node wants key events now.
    virtual bool isKeyListener() const { return false; }
    // A key was released.
    virtual void onKeyReleased(KeyCode) {}

protected:
    Node();
    // Called after the child list changed (subclasses relayout).
    virtual void onChildrenChanged() {}

private:
    void detachChild(Node* child, bool cleanup);
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int localZOrder);
    // The children as they stand now, each kept alive until the walk is over.
    std::vector<RefPtr<Node>> snapshotChildren() const;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    bool m_running = false;
    int m_tag = INVALID_TAG;
    std::string m_name;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_rotationY = 0;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3B m_color;
    bool m_cascadeColor = false;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    unsigned m_orderOfArrival = 0;
};

}  // namespace engine
