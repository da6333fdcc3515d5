/*
 * Looks widgets up by name and turns each miss into a strict report that describes the node
 * searched. The caller still gets null, so a miss does not stop the program by itself.
 */
#include "engine/ui/WidgetFinder.h"

#include "engine/core/NodeFinder.h"
#include "engine/ui/StrictMode.h"

namespace engine::ui {
namespace {

std::string describe(const Node* n) {
    if (!n) return "nothing";
    return n->getDescription() + (n->getName().empty() ? std::string() : " '" + n->getName() + "'");
}

}  // namespace

Widget* seekWidgetByName(Node* root, const std::string& name) {
    // Only the one node that findNodeByName returns is tried: if it is not a widget, the result is
    // a miss.
    auto* w = dynamic_cast<Widget*>(findNodeByName(root, name));
    if (!w) reportStrict("no widget named '" + name + "' in " + describe(root));
    return w;
}

Widget* getChildWidgetByName(Node* parent, const std::string& name) {
    Node* child = nullptr;
    // A widget parent is searched through Widget's own getChildByName, which covers its child
    // container.
    if (auto* w = dynamic_cast<Widget*>(parent)) {
        child = w->getChildByName(name);
    } else if (parent) {
        child = parent->getChildByName(name);
    }
    auto* widget = dynamic_cast<Widget*>(child);
    // A null parent, an absent name and a child that is not a widget all end here with the same
    // report.
    if (!widget) reportStrict("no child widget named '" + name + "' in " + describe(parent));
    return widget;
}

void reportWidgetOfWrongClass(Node* root, const Widget* found, const char* wanted) {
    reportStrict(describe(found) + " in " + describe(root) + " is not of the class asked for (" + wanted + ")");
}

}  // namespace engine::ui
