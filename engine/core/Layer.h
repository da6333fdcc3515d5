// A full-screen node that can listen to touches and keys, optionally swallowing touches.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override { return "Layer"; }

    // Touch listening: the handlers receive the touch; began returns true to claim it.
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowsTouches(bool on) { m_swallow = on; }
    void setKeyboardEnabled(bool on) { m_keyboardEnabled = on; }
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    std::function<void(KeyCode)> onKey;

    bool isTouchTarget() const override { return m_touchEnabled; }
    // A layer covers the whole screen.
    bool hitTest(const Vec2&) const override { return true; }
    bool onTouchBegan(const Touch& t) override;
    void onTouchMoved(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onTouchCancelled(const Touch& t) override;
    bool swallowsTouches() const override { return m_swallow; }
    bool isKeyListener() const override { return m_keyboardEnabled; }
    void onKeyReleased(KeyCode k) override;

private:
    bool m_touchEnabled = false;
    bool m_swallow = false;
    bool m_keyboardEnabled = false;
};

}  // namespace engine
