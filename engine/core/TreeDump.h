// A readable listing of the visible part of a node tree, for scripts, logs and failing tests.
#pragma once

#include <string>

namespace engine {

class Node;

// What a dump shows of each node beyond its type, name and text.
enum class DumpDetail {
    Names,
    // Also its box on the screen (lower-left corner and size in world space, y growing upwards)
    // and the file of the picture it shows.
    Geometry,
};

// One line per visible node, indented two spaces per level: its type, then its name and text
// in quotes when it has them (and its box and picture with Geometry). Hidden nodes and
// everything under them are left out.
std::string dumpVisibleTree(const Node* root, DumpDetail detail = DumpDetail::Names);

}  // namespace engine
