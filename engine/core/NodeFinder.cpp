/*
 * Looks nodes up by name and turns the result into touches sent through the director. Two
 * depth-first searches do the lookup: one compares whole names and ignores visibility, the other
 * follows slash-separated paths through shown nodes only. A tap relies on the second and falls
 * back on the first just to word its warning.
 */
#include "engine/core/NodeFinder.h"

#include <algorithm>
#include <vector>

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

constexpr int kDragMoves = 8;

std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        // A missing slash gives npos, which min turns into the end of the text. "a/b" yields "a",
        // then "b", and at becomes 4, past size 3, ending the loop. An empty path still yields one
        // empty part, so parts[0] exists.
        const std::size_t slash = std::min(path.find('/', at), path.size());
        parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

// The first shown node, depth-first from node, called parts[i] with the rest of the path below
// it: hidden nodes and everything under them are skipped.
Node* findShownPath(Node* node, const std::vector<std::string>& parts, std::size_t i) {
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == parts[i]) {
        if (i + 1 == parts.size()) return node;
        // The next part may lie at any depth below this node, not just among its direct children.
        for (Node* child : node->getChildren()) {
            if (Node* found = findShownPath(child, parts, i + 1)) return found;
        }
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findShownPath(child, parts, i)) return found;
    }
    return nullptr;
}

}  // namespace

Node* findShownNode(Node* root, const std::string& name) { return findShownPath(root, pathParts(name), 0); }

bool tapNodeByName(const std::string& name) {
    Director* director = Director::getInstance();
    Node* node = findShownNode(director->getRunningScene(), name);
    if (!node) {
        if (name.find('/') != std::string::npos) {
            Log::warn("tap: no visible node at '", name, "' in the running scene");
        } else if (findNodeByName(director->getRunningScene(), name)) {
            Log::warn("tap: '", name, "' is not visible");
        } else {
            Log::warn("tap: no node named '", name, "' in the running scene");
        }
        return false;
    }
    const Rect box = node->getWorldBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());
    // Handlers run by the touches may remove the node, so this reference holds it until the
    // function returns.
    const RefPtr<Node> keep(node);
    director->touch(TouchPhase::Began, centre);
    director->touch(TouchPhase::Ended, centre);
    // True means the touches were sent, not that the node claimed them.
    return true;
}

void dragBetween(const Vec2& from, const Vec2& to) {
    Director* director = Director::getInstance();
    director->touch(TouchPhase::Began, from);
    // The float cast avoids integer division, which would give 0 until the last step. From x 0 to
    // 80 the moves land on 10, 20 and so on up to 80.
    for (int i = 1; i <= kDragMoves; ++i) director->touch(TouchPhase::Moved, from + (to - from) * (float(i) / kDragMoves));
    director->touch(TouchPhase::Ended, to);
}

}  // namespace engine
