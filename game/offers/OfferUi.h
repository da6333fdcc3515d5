// Helpers the offer screens share over the screen kit: the item tip, the close button, the
// reward icon and the analytics log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/widgets/Widget.h"

namespace offerui {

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
