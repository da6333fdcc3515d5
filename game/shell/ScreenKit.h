// The screens' kit: a widget lookup that gives null (after the engine's strict report) when a
// layout lacks a name or failed to load, null-safe show, text, picture and bar setters, tap
// routing, the bubble at the window's centre with a words text, and making a screen. A damaged
// layout leaves a screen incomplete but never crashes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/Words.h"

namespace screenkit {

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

// Shows or hides node when there is one.
void setShown(engine::Node* node, bool shown);
// Writes text into a text or an atlas text (nothing for other widgets or null).
void setText(engine::Node* label, const std::string& text);
// Writes text into the label called name under root.
void setText(engine::Node* root, const std::string& name, const std::string& text);
// Loads a picture into an image, or a button's normal picture (nothing for others or null).
void setPicture(engine::Node* widget, const std::string& file);
// Loads a picture into the image called name under root.
void setPicture(engine::Node* root, const std::string& name, const std::string& file);
// Sets the percent of a loading bar (nothing for other widgets or null).
void setPercent(engine::Node* bar, int percent);
// Routes the end of a touch on widget (when there is one) to handler; the widget takes touches.
void onTap(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler);
// Makes widget (when there is one) touchable with tag and every touch event going to callback.
void listen(engine::ui::Widget* widget, int tag, engine::ui::Widget::TouchCallback callback);
// The bubble with a text at the window's centre.
void bubble(const std::string& text);
// The bubble with the text of a words key at the window's centre.
void say(std::string_view key);

// Makes screens: a screen whose constructor is private names Maker its friend.
struct Maker {
    // A new screen of type T, initialised and handed to the autorelease pool; null when its
    // init fails.
    template <class T>
    static T* make() {
        auto* screen = new T();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
};

// A new screen of type T (see Maker::make).
template <class T>
T* make() {
    return Maker::make<T>();
}

}  // namespace screenkit
