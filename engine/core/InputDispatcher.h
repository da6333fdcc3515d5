// Delivers touches and key events to the nodes of a scene, topmost first: higher global z-order
// first, then what is drawn later (children with negative z under their parent, the rest above).
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

namespace engine {

class InputDispatcher {
public:
    // One touch phase at a point in design space. Began hit-tests the visible touch targets and
    // offers the touch until a swallowing node claims it; later phases go to the claimers.
    void touch(Node* root, TouchPhase phase, const Vec2& point);
    // A released key to every key listener, topmost first.
    void key(Node* root, KeyCode code);
    // Forgets the touch in progress.
    void reset();

    // The nodes under root that pass the filter, topmost first; with visibleOnly, hidden
    // nodes and everything under them are left out.
    static std::vector<RefPtr<Node>> collectTopmostFirst(Node* root, bool (*filter)(const Node&),
                                                         bool visibleOnly);

private:
    void finishTouch(TouchPhase phase);

    std::vector<RefPtr<Node>> m_claimers;
    Touch m_touch;
    bool m_active = false;
};

}  // namespace engine
