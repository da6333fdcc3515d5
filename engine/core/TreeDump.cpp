/*
 * Walks a node tree depth first and appends one line of text per visited node to a single string
 * that the whole recursion shares. Each line is built from what the node reports about itself,
 * with two helpers turning free text and coordinates into a stable, compact form. A node's line
 * comes before those of its children, which follow in getChildren order.
 */
#include "engine/core/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Quotes text on one line: quotes, backslashes and line breaks are escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            // Escaped as well, so a backslash followed by n in the text stays distinct from a line
            // break.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + '"';
}

// A coordinate rounded to a tenth, without trailing zeros.
std::string number(float value) {
    char text[32];
    // Adding 0.0f turns a negative zero into a plain one: -0.04 rounds to -0.0 and ends as "0",
    // while 12.96 becomes "13.0" and then "13".
    std::snprintf(text, sizeof text, "%.1f", std::round(value * 10) / 10 + 0.0f);
    std::string s = text;
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

void dumpNode(const Node& node, int depth, DumpDetail detail, std::string& out) {
    if (!node.isVisible()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.getDescription();
    if (!node.getName().empty()) out += ' ' + quoted(node.getName());
    if (const std::string text = node.getDumpText(); !text.empty()) out += " text=" + quoted(text);
    if (detail == DumpDetail::Geometry) {
        const Rect box = node.getWorldBoundingBox();
        out += " at=" + number(box.origin.x) + "," + number(box.origin.y) + " size=" + number(box.size.width) + "x" +
               number(box.size.height);
        if (const std::string picture = node.getPictureName(); !picture.empty()) out += " picture=" + quoted(picture);
    }
    out += '\n';
    for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, detail, out);
}

}  // namespace

std::string dumpVisibleTree(const Node* root, DumpDetail detail) {
    std::string out;
    // A null root gives an empty string.
    if (root) dumpNode(*root, 0, detail, out);
    return out;
}

}  // namespace engine
