// Widget lookups shared by the screens: a lookup that gives null (after the engine's strict
// report) instead of failing when a layout lacks a name or failed to load, a null-safe show /
// hide and tap routing, so that a damaged layout leaves a screen incomplete but never crashes it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Widget.h"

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

// Routes the end of a touch on widget (when there is one) to handler; the widget takes touches.
inline void onTap(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([handler = std::move(handler)](engine::Ref* sender, engine::ui::TouchEventType type) {
        auto* tapped = dynamic_cast<engine::ui::Widget*>(sender);
        if (type == engine::ui::TouchEventType::Ended && tapped) handler(tapped);
    });
}

}  // namespace widgetlookup
