// Widget helpers of the announcement, promotion, download and share popups: the shared null-safe
// lookups and tap routing, and a null-safe text and picture setter.
#pragma once

#include <string>

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/WidgetLookup.h"

namespace promoui {

using widgetlookup::find;
using widgetlookup::onTap;
using widgetlookup::setShown;

// Sets the text of a text label (nothing for other widgets or null).
inline void setText(engine::Node* label, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(label)) t->setString(text);
}

// Loads a picture into an image (nothing for other widgets or null).
inline void setPicture(engine::Node* image, const std::string& file) {
    if (auto* i = dynamic_cast<engine::ui::ImageView*>(image)) i->loadTexture(file);
}

}  // namespace promoui
