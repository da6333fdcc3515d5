/*
 * Walks the tree parent first and appends to one shared string, so siblings appear in child order
 * and a hidden node cuts off its whole subtree.
 */
#include "engine/core/TreeDump.h"

#include "engine/core/Node.h"

namespace engine {
namespace {

// Quotes text on one line: quotes, backslashes and line breaks are escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Other bytes pass through unchanged, so UTF-8 text stays readable.
            default: out += c;
        }
    }
    return out + '"';
}

void dumpNode(const Node& node, int depth, std::string& out) {
    if (!node.isVisible()) return;
    // A node at depth 2 is indented by four spaces.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.getDescription();
    if (!node.getName().empty()) out += ' ' + quoted(node.getName());
    if (const std::string text = node.getDumpText(); !text.empty()) out += " text=" + quoted(text);
    out += '\n';
    for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string dumpVisibleTree(const Node* root) {
    std::string out;
    // A null root gives an empty string, as does a hidden one.
    if (root) dumpNode(*root, 0, out);
    return out;
}

}  // namespace engine
