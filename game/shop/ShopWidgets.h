// Small widget helpers the shop screens share: each does nothing on a missing widget or one of
// another kind.
#pragma once

#include <string>

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/Widget.h"

namespace shopwidgets {

// Sets the text of a text or an atlas text.
inline void setText(engine::ui::Widget* w, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(w)) label->setString(text);
    else if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(w)) atlas->setString(text);
}

// Loads the picture of an image.
inline void setImage(engine::ui::Widget* w, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(w)) image->loadTexture(file);
}

// Shows or hides a widget.
inline void setShown(engine::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

}  // namespace shopwidgets
