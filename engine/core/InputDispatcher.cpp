/*
 * Turns touch and key calls into ordered callbacks on nodes. Each new touch or key walks the tree,
 * numbers nodes by draw position, sorts them and holds references to them while handlers run. A
 * Began call gathers the claimers; later phases skip the tree walk and reuse that list until Ended
 * or Cancelled closes the touch. Handlers may change the tree or start another touch, so targets
 * are checked again just before delivery and state is copied first.
 */
#include "engine/core/InputDispatcher.h"

#include <algorithm>

namespace engine {
namespace {

struct Candidate {
    Node* node;
    std::size_t drawIndex;
};

// Visits root in draw order, numbering the nodes that pass the filter.
void visit(Node* node, bool (*filter)(const Node&), bool visibleOnly, std::vector<Candidate>& out,
           std::size_t& drawIndex) {
    if (visibleOnly && !node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    // Both loops share i: getChildren is sorted by z, so the first stops at the first child with z
    // of 0 or more and the second goes on from there.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(children[i], filter, visibleOnly, out, drawIndex);
    }
    if (filter(*node)) out.push_back({node, drawIndex});
    // Advances for nodes that fail the filter too. A parent with children at z -1 and z 0 gives
    // the negative child 0, the parent 1 and the other child 2.
    ++drawIndex;
    for (; i < children.size(); ++i) visit(children[i], filter, visibleOnly, out, drawIndex);
}

bool isTouchable(const Node& n) { return n.isTouchTarget(); }

bool isKeyListening(const Node& n) { return n.isKeyListener(); }

// A target collected before a handler ran may have been removed or hidden by it.
bool stillTouchable(const Node& n) { return n.isRunning() && n.isTouchTarget() && n.isVisibleInTree(); }

}  // namespace

std::vector<RefPtr<Node>> InputDispatcher::collectTopmostFirst(Node* root, bool (*filter)(const Node&),
                                                               bool visibleOnly) {
    std::vector<Candidate> found;
    if (root) {
        std::size_t drawIndex = 0;
        visit(root, filter, visibleOnly, found, drawIndex);
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.node->getGlobalZOrder() != b.node->getGlobalZOrder()) {
            return a.node->getGlobalZOrder() > b.node->getGlobalZOrder();
        }
        return a.drawIndex > b.drawIndex;
    });
    // Raw pointers do until here; the references taken now keep the nodes alive while the caller
    // runs handlers that may remove them.
    std::vector<RefPtr<Node>> nodes;
    nodes.reserve(found.size());
    for (const Candidate& c : found) nodes.emplace_back(c.node);
    return nodes;
}

void InputDispatcher::touch(Node* root, TouchPhase phase, const Vec2& point) {
    if (phase != TouchPhase::Began) {
        if (!m_active) return;
        m_touch.previousLocation = m_touch.location;
        m_touch.location = point;
        finishTouch(phase);
        return;
    }
    // Runs before m_touch is overwritten, so the old claimers get the cancel with their own last
    // location.
    if (m_active) finishTouch(TouchPhase::Cancelled);
    m_active = true;
    m_touch = {point, point, point};
    for (const RefPtr<Node>& node : collectTopmostFirst(root, isTouchable, true)) {
        if (!stillTouchable(*node) || !node->hitTest(point)) continue;
        if (!node->onTouchBegan(m_touch)) continue;
        m_claimers.push_back(node);
        // Only a node that claimed the touch can stop it; one that returned false lets it through
        // whatever swallowsTouches says.
        if (node->swallowsTouches()) break;
    }
    // With no claimer the touch is closed at once, and its later phases are dropped by the
    // m_active check above.
    if (m_claimers.empty()) m_active = false;
}

void InputDispatcher::finishTouch(TouchPhase phase) {
    // Ended and cancelled close the touch before the handlers run, so a handler may start a new one.
    std::vector<RefPtr<Node>> claimers = m_claimers;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m_claimers.clear();
        m_active = false;
    }
    // Copied because a handler that starts a new touch overwrites m_touch while the remaining
    // claimers still need the old values.
    const Touch touch = m_touch;
    for (const RefPtr<Node>& node : claimers) {
        // Visibility is not checked here, so a claimer hidden during the touch still gets its end
        // or cancel.
        if (!node->isRunning()) continue;
        switch (phase) {
            case TouchPhase::Moved: node->onTouchMoved(touch); break;
            case TouchPhase::Ended: node->onTouchEnded(touch); break;
            case TouchPhase::Cancelled: node->onTouchCancelled(touch); break;
            case TouchPhase::Began: break;
        }
    }
}

void InputDispatcher::key(Node* root, KeyCode code) {
    // Passing false includes hidden nodes, so a key listener need not be visible.
    for (const RefPtr<Node>& node : collectTopmostFirst(root, isKeyListening, false)) {
        if (node->isRunning() && node->isKeyListener()) node->onKeyReleased(code);
    }
}

// The claimers are dropped without a call to onTouchCancelled.
void InputDispatcher::reset() {
    m_claimers.clear();
    m_active = false;
}

}  // namespace engine
