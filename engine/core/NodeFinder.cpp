/*
 * Finds nodes by name, depth first with a parent before its children, and simulates a tap on one.
 * The tap is sent through the director as a point, not to the node itself, so whatever takes
 * touches at that point receives it.
 */
#include "engine/core/NodeFinder.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine {

Node* findNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (Node* found = findNodeByName(child, name)) return found;
    }
    return nullptr;
}

namespace {

// The first node called name that is shown: hidden nodes and everything under them are skipped.
Node* findShownNodeByName(Node* root, const std::string& name) {
    // The null test also covers the case of no running scene.
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (Node* found = findShownNodeByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool tapNodeByName(const std::string& name) {
    Director* director = Director::getInstance();
    Node* node = findShownNodeByName(director->getRunningScene(), name);
    if (!node) {
        // This second search includes hidden nodes and only decides which warning is logged.
        if (findNodeByName(director->getRunningScene(), name)) {
            Log::warn("tap: '", name, "' is not visible");
        } else {
            Log::warn("tap: no node named '", name, "' in the running scene");
        }
        return false;
    }
    const Rect box = node->getWorldBoundingBox();
    // Worked out once before Began, so both phases use the same point even if a handler moves the
    // node.
    const Vec2 centre(box.getMidX(), box.getMidY());
    const RefPtr<Node> keep(node);
    director->touch(TouchPhase::Began, centre);
    director->touch(TouchPhase::Ended, centre);
    // True means the tap was sent, not that a node claimed it.
    return true;
}

}  // namespace engine
