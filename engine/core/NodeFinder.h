// Finding nodes by name in a tree, and tapping one or dragging as a player would (for tests and
// scripts).
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {

class Node;

// The first node called name: root itself, then its descendants depth-first in child order.
// Null when there is none (or root is null).
Node* findNodeByName(Node* root, const std::string& name);

// The first shown node called name below root, root itself included: hidden nodes and everything
// under them are passed over. A path "Panel_a/Button_b" names the first shown Button_b below a
// shown Panel_a. Null when there is none.
Node* findShownNode(Node* root, const std::string& name);

// Finds the first shown node called name in the running scene (a hidden one of the same name
// is passed over) and touches its world centre (began, then ended). A path "Panel_a/Button_b"
// names the first shown Button_b below a shown Panel_a, for names that repeat. False, with a
// log line, when there is no such node or every one is hidden.
bool tapNodeByName(const std::string& name);

// A player's drag in the running scene from one point to another (world coordinates): the touch
// begins at from, moves there in eight even steps and ends at to, all within one frame.
void dragBetween(const Vec2& from, const Vec2& to);

}  // namespace engine
