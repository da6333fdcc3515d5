// Widget and message helpers shared by the offer screens: lookups that give null (after the
// engine's strict report) when a layout lacks a name, null-safe setters, touch binding, the
// bubble at the window's centre and the analytics log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Widget.h"

namespace offerui {

// The widget called name under root (root itself included), or null.
template <class T = engine::ui::Widget>
T* find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::seekWidget<T>(root, name) : nullptr;
}

// Shows or hides node when there is one.
void setShown(engine::Node* node, bool shown);
// Sets the text of a text or atlas label (nothing for other widgets or null).
void setText(engine::Node* label, const std::string& text);
// Routes the end of a touch on widget (when there is one) to handler; the widget takes touches.
void onTap(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler);
// The bubble with the text of a words key at the window's centre.
void bubbleWord(std::string_view key);
// The bubble with a text at the window's centre.
void bubble(const std::string& text);
// Hides the item tip of root ("Panel_cktik01"); a tap on it hides it again.
void bindTip(engine::Node* root);
// A tap on close (the click sound, then) removes screen.
void closeOnTap(engine::ui::Widget* close, engine::Node* screen);
// The item tip of root ("Panel_cktik01"): shown, its "Image_167" at the centre of item, its
// "Label_tsxx01" showing name (left as it was without one).
void showItemTip(engine::Node* root, engine::ui::Widget* item, const std::optional<std::string>& name);
// A reward icon of the daily tiers and the bundles: tagged with the reward id, touchable (tap
// goes to handler), "Image_hdc01" showing "richong/hds<id>.png" and "AtlasLabel_hdcs01" ":<count>".
void fillRewardIcon(engine::ui::Widget* icon, int id, int count, std::function<void(engine::ui::Widget*)> handler);
// An analytics event with its label (events only reach the log).
void analytics(std::string_view event, const std::string& label);

}  // namespace offerui
