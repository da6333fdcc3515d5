// What screens ask of the hub to tell the player something: bubbles, the waiting overlay and
// the touch block. Part of Hub.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class NoticeHub {
public:
    virtual ~NoticeHub() = default;

    // The hub in use as this role, or null when none runs.
    static NoticeHub* current();

    // A bubble with the whole text on node (the hub when null), at the window's centre.
    virtual void qiPao(const std::string& text, engine::Node* node = nullptr, float seconds = 2.0f) = 0;
    // A bubble with piece index of the comma-separated text, on node (the hub when null), at pos.
    virtual void setQiPao(engine::Node* node, const engine::Vec2& pos, float seconds, const std::string& text,
                          int index) = 0;
    // Shows the waiting overlay, unless one is shown.
    virtual void toDengDai() = 0;
    // Removes the waiting overlay, if one is shown.
    virtual void remove_dengdai() = 0;
    // Swallows every touch on the hub for one second.
    virtual void toPingBi() = 0;
};
