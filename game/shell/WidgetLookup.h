// Widget lookups shared by the screens: a lookup that gives null (after the engine's strict
// report) instead of failing when a layout lacks a name or failed to load, and a null-safe show /
// hide, so that a damaged layout leaves a screen incomplete but never crashes it.
#pragma once

#include <string>

#include "engine/ui/WidgetFinder.h"

namespace widgetlookup {

// The widget called name under root (root itself included), or null.
template <class T = engine::ui::Widget>
T* find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::seekWidget<T>(root, name) : nullptr;
}

// Shows or hides node when there is one.
inline void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace widgetlookup
