// Widget helpers of the restaurant screens: lookups that give null (after the engine's strict
// report) when a layout lacks a name, and null-safe show, text, picture and listener setters, so
// a damaged layout leaves a screen incomplete but never crashes it.
#pragma once

#include <string>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"

namespace restaurantui {

// The widget called name under root (root itself included), or null.
template <class T = engine::ui::Widget>
T* find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::seekWidget<T>(root, name) : nullptr;
}

// The direct child widget of parent called name, or null.
template <class T = engine::ui::Widget>
T* child(engine::Node* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(engine::ui::getChildWidgetByName(parent, name)) : nullptr;
}

inline void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Writes text into a label or an atlas label.
inline void setText(engine::Node* label, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(label)) t->setString(text);
    if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(label)) a->setString(text);
}

// Loads a picture into an image, or a button's normal picture.
inline void setPicture(engine::Node* widget, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(widget)) image->loadTexture(file);
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget)) button->loadTextureNormal(file);
}

inline void setPercent(engine::Node* bar, int percent) {
    if (auto* b = dynamic_cast<engine::ui::LoadingBar*>(bar)) b->setPercent(static_cast<float>(percent));
}

// Makes widget touchable with tag and callback.
inline void listen(engine::ui::Widget* widget, int tag, engine::ui::Widget::TouchCallback callback) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setTag(tag);
    widget->addTouchEventListener(std::move(callback));
}

}  // namespace restaurantui
