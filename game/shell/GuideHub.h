// What the tutorials ask of the hub: the story dialogs (the story-dialog layer, at z-order 7).
// Part of Hub.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class GuideHub {
public:
    virtual ~GuideHub() = default;

    // The hub in use as this role, or null when none runs.
    static GuideHub* current();

    // One-text form: plain text on panel, at the guide anchor.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, int panel) = 0;
    // Two-text form: panel 4 at the guide anchor plus offset.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                    const engine::Vec2& offset) = 0;
    // Three-text form: panel at the guide anchor plus offset.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                    const std::string& closing, int panel, const engine::Vec2& offset) = 0;
    // Character form: panel 6 at the guide anchor, its character playing animation.
    virtual void toZuoPauseDuiHuaKuang(bool arrow, const std::string& animation, const std::string& text,
                                       const std::string& highlighted, const std::string& closing) = 0;
    // Hides the story-dialog layer and takes it off the hub.
    virtual void removeYinDao() = 0;
    // The story-dialog layer (null before the hub made it).
    virtual engine::Node* getYinDaoLayer() const = 0;
};
