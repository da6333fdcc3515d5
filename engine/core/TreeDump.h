// A readable listing of the visible part of a node tree, for scripts, logs and failing tests.
#pragma once

#include <string>

namespace engine {

class Node;

// One line per visible node, indented two spaces per level: its type, then its name and text
// in quotes when it has them. Hidden nodes and everything under them are left out.
std::string dumpVisibleTree(const Node* root);

}  // namespace engine
