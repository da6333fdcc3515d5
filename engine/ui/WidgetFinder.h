// Finding the widgets of a layout by name. These lookups are for names the layout must hold:
// a miss (or a widget of another class) is logged and is a strict report, so that in tests a
// screen that asks for a name its layout lacks fails. To test whether a name exists, use
// engine::findNodeByName or Node::getChildByName, which report nothing.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

// The first widget called name: root itself, then its descendants depth-first in child order.
Widget* seekWidgetByName(Node* root, const std::string& name);
// The direct child widget of parent called name (in its child container); null for no parent.
Widget* getChildWidgetByName(Node* parent, const std::string& name);

// Reports that the widget found under root is not of the class asked for.
void reportWidgetOfWrongClass(Node* root, const Widget* found, const char* wanted);

// seekWidgetByName, typed: a widget of another class is reported and gives null.
template <class T>
T* seekWidget(Node* root, const std::string& name) {
    Widget* w = seekWidgetByName(root, name);
    if (!w) return nullptr;
    auto* typed = dynamic_cast<T*>(w);
    if (!typed) reportWidgetOfWrongClass(root, w, typeid(T).name());
    return typed;
}

}  // namespace engine::ui
